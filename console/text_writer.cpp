/*
 * Lays out text at the cursor kept in the video, so other code that moves that cursor moves this
 * output too. Characters, zone padding and item wrapping all end a row through newLine, the one
 * place that scrolls.
 */
#include "console/text_writer.h"

namespace wv {
namespace {

constexpr int kZoneWidth = 14;

}  // namespace

void TextWriter::writeItem(std::string_view text) {
  const int length = int(text.size());
  const int columns = video_.columns();
  // On 80 columns with the cursor at 78, three characters end exactly in column 80 and stay; four
  // wrap first.
  if (length <= columns && video_.cursorCol + length - 1 > columns) newLine();
  for (const char ch : text) writeCharacter(std::uint8_t(ch));
}

void TextWriter::writeCharacter(std::uint8_t ch) {
  video_.putChar(video_.cursorRow, video_.cursorCol, ch, video_.color);
  if (++video_.cursorCol > video_.columns()) newLine();
}

void TextWriter::advanceToZone() {
  // On 80 columns this is (5 - 1) * 14 + 1 = 57.
  const int lastZone = (video_.columns() / kZoneWidth - 1) * kZoneWidth + 1;
  const int column = video_.cursorCol;
  if (column >= lastZone) {
    newLine();
    return;
  }
  // From column 15 this gives 14 + 14 + 1 = 29: a cursor already on a zone start still moves a
  // whole zone.
  const int target = (column - 1) / kZoneWidth * kZoneWidth + kZoneWidth + 1;
  while (video_.cursorCol < target) writeCharacter(' ');
}

void TextWriter::newLine() {
  video_.cursorCol = 1;
  if (video_.cursorRow >= video_.rows()) {
    video_.cursorRow = video_.rows();
    video_.scrollUp();
  } else {
    ++video_.cursorRow;
  }
}

void TextWriter::eraseBack() {
  if (video_.cursorCol > 1) {
    --video_.cursorCol;
  } else if (video_.cursorRow > 1) {
    --video_.cursorRow;
    video_.cursorCol = video_.columns();
  } else {
    return;
  }
  video_.putChar(video_.cursorRow, video_.cursorCol, ' ', video_.color);
}

}  // namespace wv
