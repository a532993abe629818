/*
 * Emulates the DOS console on top of the video's text cursor. Output passes byte by byte through
 * put, which handles control codes, paints characters and scrolls by way of lineFeed. Line input
 * loops over readKey, echoes through the same put and write, and takes characters back with
 * rubOut. The cursor lives in the video object, so other code that moves it also moves this
 * output.
 */
#include "machine/teletype.h"

#include "machine/machine.h"

namespace wv {
namespace {

constexpr int kBellHz = 800;
constexpr double kBellTicks = 4.5;
constexpr int kF3 = 61;
constexpr std::uint8_t kBackspace = 8, kTab = 9, kLineFeedCode = 10, kEnter = 13, kEscape = 27,
                       kBell = 7;

}  // namespace

// Keeps the column. On the last row the picture moves up and the cursor stays there.
void Teletype::lineFeed() {
  Video& video = machine_.video();
  if (video.cursorRow >= video.rows()) {
    video.scrollUp();
    video.cursorRow = video.rows();
  } else {
    ++video.cursorRow;
  }
}

void Teletype::put(std::uint8_t byte) {
  Video& video = machine_.video();
  switch (byte) {
    case '\r':
      video.cursorCol = 1;
      return;
    case kLineFeedCode:
      lineFeed();
      return;
    case kBackspace:
      if (video.cursorCol > 1) --video.cursorCol;
      return;
    case kTab:
      // Writes at least one space: column 1 goes on to 9, and column 8 also to 9. From the last
      // column the wrap to column 1 ends the loop.
      do {
        put(' ');
      } while ((video.cursorCol - 1) % 8 != 0);
      return;
    case kBell:
      machine_.speaker().queue(kBellHz, kBellTicks, machine_.now());
      return;
    default:
      break;
  }
  // The cursor fields are public and may stand past the last column; putChar would ignore such a
  // position, so the wrap comes first.
  if (video.cursorCol > video.columns()) {
    video.cursorCol = 1;
    lineFeed();
  }
  video.putChar(video.cursorRow, video.cursorCol, byte, video.color);
  // The wrap happens at once, so a character in the last column of the bottom row already scrolls
  // the screen.
  if (++video.cursorCol > video.columns()) {
    video.cursorCol = 1;
    lineFeed();
  }
}

void Teletype::write(std::string_view bytes) {
  for (char c : bytes) put(std::uint8_t(c));
}

KeyString Teletype::readKey() {
  Video& video = machine_.video();
  video.caretShown = true;
  // The caret flag is a plain field; touch raises the revision so that displays present the
  // change.
  video.touch();
  for (;;) {
    machine_.pumpInput();
    // Checked between pumping and idling, so a key that is already there is returned without a
    // wait.
    if (machine_.keyboard().waiting()) break;
    machine_.idle();
  }
  video.caretShown = false;
  video.touch();
  return machine_.keyboard().take();
}

void Teletype::rubOut(std::size_t count) {
  Video& video = machine_.video();
  for (std::size_t i = 0; i < count; ++i) {
    if (video.cursorCol > 1) {
      // At column 1 the character before is at the end of the row above. At row 1, column 1 the
      // cursor stays put.
      --video.cursorCol;
    } else if (video.cursorRow > 1) {
      --video.cursorRow;
      video.cursorCol = video.columns();
    }
    video.putChar(video.cursorRow, video.cursorCol, ' ', video.color);
  }
}

std::string Teletype::readLine(std::size_t maxLength) {
  std::string line;
  for (;;) {
    const KeyString key = readKey();
    // A two-byte key with a leading zero is a special key; apart from F3 these are ignored.
    if (key.size() == 2 && key[0] == '\0') {
      if (key[1] == char(kF3) && previousLine_.size() > line.size()) {
        // After "DIR C:", typing "DI" and F3 adds "R C:". The length is capped so that the line
        // never passes maxLength.
        const std::string rest =
            previousLine_.substr(line.size(), maxLength - std::min(maxLength, line.size()));
        write(rest);
        line += rest;
      }
      continue;
    }
    const auto code = std::uint8_t(key[0]);
    if (code == kEnter) break;
    if (code == kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        rubOut(1);
      }
    } else if (code == kEscape) {
      // The screen is blanked first, because the count comes from the line that is cleared next.
      rubOut(line.size());
      line.clear();
    } else if (code == kLineFeedCode || code == 0) {
      continue;
    } else if (line.size() < maxLength) {
      line += char(code);
      put(code);
    } else {
      // A full line refuses the character with a beep; Enter, Backspace and Escape still work.
      put(kBell);
    }
  }
  newLine();
  previousLine_ = line;
  return line;
}

}  // namespace wv
