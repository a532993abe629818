/*
 * Feeds scripted keystrokes to a simulated machine and checks line input from two sides: the value
 * returned and what the echo leaves in the screen cells. A ScriptedMachine has to exist before the
 * static Console calls, which then read its keys and draw on its video. The input functions run
 * through the whole script in one call, so the results are inspected afterwards. What the screen
 * shows during the wait for a key is caught by a display that takes snapshots whenever it is
 * pumped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "tests/console/console_fixture.h"

namespace wv {
namespace {

// Scripts hold one command per line, so the text must not contain a line break. The closing Enter
// is what lets the input call return.
std::string typed(const std::string& utf8) {
  return "text " + utf8 + "\nkey Enter\n";
}

TEST(LineEditorTest, EchoesAtTheCursorAndEndsOnTheNextRow) {
  ScriptedMachine m(typed("Hallo Welt"));
  Console::locate(4, 6);
  Console::setColor(11);
  EXPECT_EQ(Console::inputLine("Name: "), "Hallo Welt");
  EXPECT_EQ(m.text(4, 6, 16), "Name: Hallo Welt");
  // The prompt fills columns 6-11, so column 16 is the "o" of "Hallo": the echo takes the current
  // colour too.
  EXPECT_EQ(m.video().cell(4, 16).fg, 11);
  EXPECT_EQ(m.video().cursorRow, 5);
  EXPECT_EQ(m.video().cursorCol, 1);
}

TEST(LineEditorTest, EditingKeys) {
  struct Case {
    const char* script;
    const char* result;
    const char* screen;  // row 1, columns 1-5, which held "#####"
  };
  // Left takes back a character just as Backspace does: "abc", two Lefts and "x" give "ax", with
  // the third cell blanked. Escape drops the whole line, and on an empty line both Backspace and
  // Escape do nothing. Up, F1 and Right are ignored, while Tab and Ctrl+B enter the line as
  // characters 9 and 2 and take one cell each.
  const Case cases[] = {
      {"text abc\nkey Backspace\nkey Enter", "ab", "ab ##"},
      {"text abc\nkey Left\nkey Left\ntext x\nkey Enter", "ax", "ax ##"},
      {"key Backspace\ntext q\nkey Enter", "q", "q####"},
      {"text abc\nkey Escape\ntext d\nkey Enter", "d", "d  ##"},
      {"text abc\nkey Escape\nkey Escape\nkey Enter", "", "   ##"},
      {"text a\nkey Up\nkey F1\nkey Right\ntext b\nkey Enter", "ab", "ab###"},
      {"text a\nkey Tab\nkey Ctrl+B\nkey Enter", "a\t\x02", "a\t\x02##"},
  };
  for (const Case& c : cases) {
    ScriptedMachine m(c.script);
    // The filler tells an erased cell, which turns blank, from one the editor never touched, which
    // keeps its "#".
    for (int col = 1; col <= 5; ++col) m.video().putChar(1, col, '#', 7);
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Console::inputLine(), c.result);
    EXPECT_EQ(m.text(1, 1, 5), c.screen);
  }
}

TEST(LineEditorTest, TakingBackCrossesToThePreviousRow) {
  ScriptedMachine m("text abc\nkey Backspace\nkey Backspace\nkey Enter");
  // "a" and "b" land in columns 79 and 80 and "c" in row 8, column 1. The first Backspace blanks
  // that cell, the second has to step back up to row 7, column 80.
  Console::locate(7, 79);
  EXPECT_EQ(Console::inputLine(), "a");
  EXPECT_EQ(m.text(7, 79, 2), "a ");
  EXPECT_EQ(m.video().cell(8, 1).ch, ' ');
  EXPECT_EQ(m.video().cursorRow, 8);  // Enter at row 7 column 80 goes on at row 8
}

TEST(LineEditorTest, KeepsAtMost255Characters) {
  // The 45 characters beyond the limit are neither stored nor echoed, which the blank in column 16
  // of row 4 shows, but Enter still ends the full line.
  ScriptedMachine m(typed(std::string(300, 'z')));
  EXPECT_EQ(Console::inputLine(), std::string(255, 'z'));
  EXPECT_EQ(m.text(4, 1, 16), std::string(15, 'z') + " ");  // 3 full rows and 15
  EXPECT_EQ(m.video().cursorRow, 5);
  EXPECT_EQ(m.video().cursorCol, 1);
}

TEST(LineEditorTest, MaskedInputEchoesStars) {
  ScriptedMachine m("text geheim\nkey Backspace\nkey Enter");
  Console::locate(2, 1);
  // Only the echo is masked; the result holds the typed characters, and Backspace erases one star
  // along with one character.
  EXPECT_EQ(Console::inputLine("", true), "gehei");
  EXPECT_EQ(m.text(2, 1, 6), "***** ");
}

TEST(LineEditorTest, InputTextTakesTheFirstField) {
  struct Case {
    const char* typed;
    const char* result;
  };
  // Blanks before the field are skipped, those between text and comma are kept. A quote opening
  // the field makes commas ordinary text up to the closing quote or the end of the line; a quote
  // further in is a plain character. The umlaut comes back as the single byte 0x81, not as its
  // UTF-8 pair.
  const Case cases[] = {
      {"Müller, Hans", "M\x81ller"},
      {"   Meier", "Meier"},
      {"Kurz  , lang", "Kurz  "},
      {"\"Schmidt, Karl\" und mehr", "Schmidt, Karl"},
      {"  \"offen, bis zum Ende", "offen, bis zum Ende"},
      {"ab\"c, d", "ab\"c"},
      {",", ""},
  };
  for (const Case& c : cases) {
    ScriptedMachine m(typed(c.typed));
    EXPECT_EQ(Console::inputText(), c.result) << c.typed;
  }
}

TEST(LineEditorTest, InputNumberReadsTheLeadingNumber) {
  struct Case {
    const char* typed;
    double result;
  };
  // Reading stops at the first character that cannot continue the number, so "1.2.3" gives 1.2 and
  // "3e5" gives 3, as exponents are not read. A sign must touch its digits: "- 5" gives 0, like
  // any text without a leading number.
  const Case cases[] = {
      {"abc", 0},     {"  -12.5xyz", -12.5},
      {"+7", 7},      {".5", 0.5},
      {"1.2.3", 1.2}, {"-", 0},
      {"3e5", 3},     {"- 5", 0},
      {"42,17", 42},  {"x12", 0},
  };
  for (const Case& c : cases) {
    ScriptedMachine m(typed(c.typed));
    EXPECT_EQ(Console::inputNumber(), c.result) << c.typed;
  }
  ScriptedMachine empty("key Enter");
  EXPECT_EQ(Console::inputNumber(), 0);
}

TEST(LineEditorTest, QuestionMarkFollowsThePrompt) {
  ScriptedMachine m(typed("12"));
  Console::locate(3, 1);
  EXPECT_EQ(Console::inputNumber("Wie viele", true), 12);
  EXPECT_EQ(m.text(3, 1, 13), "Wie viele? 12");
  // From here on the Console calls act on n, although m is still alive. Without the flag the
  // prompt is printed as it stands, with no "? " added.
  ScriptedMachine n(typed("x"));
  Console::locate(3, 1);
  EXPECT_EQ(Console::inputText(" "), "x");
  EXPECT_EQ(n.text(3, 1, 3), " x ");
}

// Looks at the screen each time the editor pumps input, that is while it waits for a key.
class ProbeDisplay : public HeadlessDisplay {
 public:
  struct Look {
    int row, col;
    bool caretShown;
    std::vector<std::uint8_t> cellPixels;
  };

  // Appends one entry per call and changes nothing on the screen, so the front of looks is the
  // first wait and the back is the last one.
  void pump(Machine& machine) override {
    const Video& video = machine.video();
    Look look{video.cursorRow, video.cursorCol, video.caretShown, {}};
    // Cursor positions count from 1 and pixels from 0: row 3, column 1 starts at pixel (0, 32)
    // with cells 16 high.
    const int left = (video.cursorCol - 1) * 8, top = (video.cursorRow - 1) * video.cellHeight();
    for (int y = top; y < top + video.cellHeight(); ++y)
      for (int x = left; x < left + 8; ++x) look.cellPixels.push_back(video.pixel(x, y));
    looks.push_back(std::move(look));
  }

  std::vector<Look> looks;
};

// Walks the cell in the same order as ProbeDisplay::pump, so the two vectors can be compared
// directly. The height is fixed at 16, which must match the mode in use.
std::vector<std::uint8_t> cellPixels(const Video& video, int row, int col) {
  std::vector<std::uint8_t> pixels;
  for (int y = (row - 1) * 16; y < row * 16; ++y)
    for (int x = (col - 1) * 8; x < col * 8; ++x) pixels.push_back(video.pixel(x, y));
  return pixels;
}

// Maps colour 12 to 3 and 0 to 15; doing it twice gives the old pixels back. The parameter is a
// copy, so the caller's snapshot stays usable.
std::vector<std::uint8_t> inverted(std::vector<std::uint8_t> pixels) {
  for (auto& p : pixels) p = std::uint8_t(15 - p);
  return pixels;
}

TEST(LineEditorTest, GraphicsModeShowsTheInsertionPointInverted) {
  ScriptedMachine m("text a\nkey Enter");
  ProbeDisplay probe;
  m.machine().setDisplay(probe);
  // A visible character under the cursor proves that its pixels are inverted, not just painted
  // over with a block.
  m.video().putChar(3, 1, 'X', 12);
  const std::vector<std::uint8_t> original = cellPixels(m.video(), 3, 1);
  const std::vector<std::uint8_t> blank = cellPixels(m.video(), 3, 2);
  Console::locate(3, 1);
  EXPECT_EQ(Console::inputLine(), "a");

  // Two waits are needed, one before "a" and one before Enter. An assertion that stops the test
  // keeps front() and back() off an empty vector.
  ASSERT_GE(probe.looks.size(), 2u);
  const ProbeDisplay::Look& first = probe.looks.front();
  EXPECT_TRUE(first.caretShown);
  EXPECT_EQ(first.row, 3);
  EXPECT_EQ(first.col, 1);
  EXPECT_EQ(first.cellPixels, inverted(original));
  const ProbeDisplay::Look& last = probe.looks.back();
  EXPECT_EQ(last.col, 2);
  EXPECT_EQ(last.cellPixels, inverted(blank));
  // Restored before the echo and after the end; the cell layer still knows the cells.
  EXPECT_EQ(m.video().cell(3, 1).ch, 'a');
  EXPECT_EQ(cellPixels(m.video(), 3, 2), blank);
  // Showing and removing the caret must not count as drawing on the cell.
  EXPECT_FALSE(m.video().cell(3, 2).drawnOver);
  EXPECT_FALSE(m.video().caretShown);
}

TEST(LineEditorTest, CellDrawnOverIsInvertedBackAfterTheKey) {
  ScriptedMachine m("key Enter");
  ProbeDisplay probe;
  m.machine().setDisplay(probe);
  // Draws a diagonal that starts over at y = 8. These pixels belong to no character, so they can't
  // be regenerated from the cell's contents; inverting a second time brings them back (9 to 6 to
  // 9).
  for (int y = 0; y < 16; ++y) m.video().setPixel(y % 8, y, 9);
  const std::vector<std::uint8_t> original = cellPixels(m.video(), 1, 1);
  Console::locate(1, 1);
  EXPECT_EQ(Console::inputLine(), "");
  EXPECT_EQ(probe.looks.front().cellPixels, inverted(original));
  EXPECT_EQ(cellPixels(m.video(), 1, 1), original);
  EXPECT_TRUE(m.video().cell(1, 1).drawnOver);
}

TEST(LineEditorTest, TextModeShowsTheCaretWithoutInverting) {
  ScriptedMachine m("key Enter");
  Console::setTextMode();
  ProbeDisplay probe;
  m.machine().setDisplay(probe);
  EXPECT_EQ(Console::inputLine(), "");
  ASSERT_FALSE(probe.looks.empty());
  EXPECT_TRUE(probe.looks.front().caretShown);
  // 128 is 8 by 16 pixels, still 0 during the wait: in text mode only the caretShown flag reports
  // the caret.
  EXPECT_EQ(probe.looks.front().cellPixels, std::vector<std::uint8_t>(128, 0));
  EXPECT_FALSE(m.video().caretShown);
}

}  // namespace
}  // namespace wv
