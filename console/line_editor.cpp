/*
 * Reads an edited line from the keyboard and returns it as text, a number or one field. The public
 * functions print the prompt, then editLine collects keys until Enter and echoes them through a
 * TextWriter, with the cursor shown only while waitForKey waits. Numbers and fields are parsed
 * from the finished line, so unusable input is not asked for again: a line without a leading
 * number gives 0.
 */
#include <cstdlib>

#include "console/console.h"
#include "console/text_writer.h"
#include "machine/machine.h"

namespace wv::Console {
namespace {

// Once the line is this long, further characters are neither stored nor echoed.
constexpr std::size_t kLineCapacity = 255;
constexpr char kEnter = 13, kEscape = 27, kBackspace = 8;

// The editor's cursor while it waits for a key: the caret flag for displays that show a cursor
// of their own and, in graphics mode, the cell at the insertion point inverted (colour c shown
// as 15 - c).
class EditorCursor {
 public:
  // The cell is copied before the inversion, because drawing pixels marks its record as drawn
  // over. The copy uses row_ and col_, so they must stay declared before saved_.
  explicit EditorCursor(Video& video)
      : video_(video),
        row_(video.cursorRow),
        col_(video.cursorCol),
        saved_(video.cell(row_, col_)),
        inverted_(video.mode() == VideoMode::Graphics) {
    video_.caretShown = true;
    if (inverted_) invert();
  }
  ~EditorCursor() {
    video_.caretShown = false;
    if (!inverted_) return;
    // A cell that still showed a character gets it back whole, its cell record included.
    if (saved_.drawnOver) {
      // A second inversion restores the pixels, as 15 - (15 - c) = c; rewriting the glyph would
      // lose what was drawn over it.
      invert();
    } else {
      video_.putChar(row_, col_, saved_.ch, saved_.fg, saved_.bg);
    }
  }
  EditorCursor(const EditorCursor&) = delete;
  EditorCursor& operator=(const EditorCursor&) = delete;

 private:
  void invert() {
    const int left = (col_ - 1) * video_.cellWidth();
    const int top = (row_ - 1) * video_.cellHeight();
    for (int y = top; y < top + video_.cellHeight(); ++y)
      for (int x = left; x < left + video_.cellWidth(); ++x)
        video_.setPixel(x, y, std::uint8_t(15 - video_.pixel(x, y)));
  }

  Video& video_;
  int row_, col_;
  Cell saved_;
  bool inverted_;
};

KeyString waitForKey(Machine& m) {
  // Lives only for the wait. If it outlasted the echo of the key, its destructor would put the old
  // cell back over the new character.
  const EditorCursor cursor(m.video());
  for (;;) {
    m.pumpInput();
    if (m.keyboard().waiting()) return m.keyboard().take();
    m.idle();
  }
}

bool isTakeBack(const KeyString& key) {
  return key == KeyString(1, kBackspace) || key == extendedKey(scan::kLeft);
}

std::string editLine(bool masked) {
  Machine& m = machine();
  TextWriter writer(m.video());
  std::string line;
  for (;;) {
    const KeyString key = waitForKey(m);
    // Tested before the length check below, which would skip the left arrow as a key without a
    // character.
    if (isTakeBack(key)) {
      if (!line.empty()) {
        line.pop_back();
        writer.eraseBack();
      }
    } else if (key.size() != 1) {
      continue;  // keys without a character add nothing
    } else if (key[0] == kEnter) {
      break;
    } else if (key[0] == kEscape) {
      // Clears the line and goes on editing; each stored character has one echoed character to
      // erase.
      for (; !line.empty(); line.pop_back()) writer.eraseBack();
    } else if (line.size() < kLineCapacity) {
      line += key[0];
      // Masking changes only the echo: the line keeps the real character.
      writer.writeCharacter(masked ? '*' : std::uint8_t(key[0]));
    }
  }
  writer.newLine();
  return line;
}

std::string editAfterPrompt(std::string_view prompt, bool question) {
  if (question) {
    print({prompt, "? "}, End::Stay);
  } else {
    print({prompt}, End::Stay);
  }
  return editLine(false);
}

std::size_t firstNonBlank(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  // The text's size, not npos, for a blank line, so that the callers' substr gives an empty view
  // instead of throwing.
  return start == std::string_view::npos ? text.size() : start;
}

// The longest number at the start: an optional sign, digits and one decimal point.
double leadingNumber(std::string_view text) {
  std::size_t end = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
  bool sawDigit = false, sawPoint = false;
  for (; end < text.size(); ++end) {
    const char ch = text[end];
    if (ch >= '0' && ch <= '9') {
      sawDigit = true;
    } else if (ch == '.' && !sawPoint) {
      sawPoint = true;
    } else {
      break;
    }
  }
  // A lone sign or point is not a number.
  if (!sawDigit) return 0;
  // The copy ends where the scan stopped, so strtod never sees an exponent: "1E5" gives 1 and
  // "-2.5.7" gives -2.5.
  return std::strtod(std::string(text.substr(0, end)).c_str(), nullptr);
}

std::string leadingField(std::string_view text) {
  if (!text.empty() && text[0] == '"') {
    const std::size_t close = text.find('"', 1);
    // Commas inside the quotes belong to the field: "a,b",c gives a,b. Without a closing quote the
    // rest of the line is taken.
    return std::string(text.substr(1, close == std::string_view::npos ? close : close - 1));
  }
  // Blanks before the comma are kept, and without a comma the whole text is the field.
  return std::string(text.substr(0, text.find(',')));
}

}  // namespace

std::string inputLine(std::string_view prompt, bool masked) {
  print({prompt}, End::Stay);
  return editLine(masked);
}

double inputNumber(std::string_view prompt, bool question) {
  const std::string line = editAfterPrompt(prompt, question);
  return leadingNumber(std::string_view(line).substr(firstNonBlank(line)));
}

std::string inputText(std::string_view prompt, bool question) {
  const std::string line = editAfterPrompt(prompt, question);
  return leadingField(std::string_view(line).substr(firstNonBlank(line)));
}

}  // namespace wv::Console
