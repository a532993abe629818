/*
 * Checks Teletype's output and line input by looking at the screen cells, the cursor and the
 * speaker of a scripted machine. Output tests write strings with control codes; input tests hand
 * the machine a script of keys, which readLine() consumes up to Enter. Rows and columns count from
 * 1.
 */
#include "machine/teletype.h"

#include <gtest/gtest.h>

#include "tests/console/console_fixture.h"

namespace wv {
namespace {

std::string rowText(Video& video, int row) {
  std::string text;
  for (int col = 1; col <= video.columns(); ++col) text += char(video.cell(row, col).ch);
  // On a blank row nothing is found and npos + 1 wraps to 0, so the whole text is erased.
  return text.erase(text.find_last_not_of(' ') + 1);
}

TEST(TeletypeTest, ControlCodesMoveTheCursorAsTheBiosDoes) {
  ScriptedMachine m;
  Video& video = m.video();
  video.color = 14;
  Teletype tty(m.machine());
  // X overwrites a and leaves the cursor in column 2, where LF drops it to row 2. After cd the
  // backspace returns to column 3, E replaces d, and the tab jumps from column 4 to 9, so F ends
  // with the cursor in 10.
  tty.write("ab\rX\ncd\bE\tF");
  EXPECT_EQ(rowText(video, 1), "Xb");
  EXPECT_EQ(rowText(video, 2), " cE     F") << "LF keeps the column";
  EXPECT_EQ(video.cell(2, 3).fg, 14);
  EXPECT_EQ(video.cursorRow, 2);
  EXPECT_EQ(video.cursorCol, 10);
  tty.write("\a");
  EXPECT_EQ(m.machine().speaker().history().size(), 1u);
}

TEST(TeletypeTest, WrapsAfterTheLastColumnAndScrollsAtTheBottom) {
  ScriptedMachine m;
  Video& video = m.video();
  Teletype tty(m.machine());
  tty.write("oben\r\n");
  video.cursorRow = video.rows();
  tty.write(std::string(80, 'x') + "y");
  EXPECT_EQ(rowText(video, video.rows() - 1), std::string(80, 'x'));
  EXPECT_EQ(rowText(video, video.rows()), "y");
  EXPECT_EQ(rowText(video, 1), "") << "the top row scrolled away";
}

TEST(TeletypeTest, LineInputEchoesAndEdits) {
  // The first line goes abc, ab, abd, is dropped by Escape and becomes neu. In the second, n is
  // typed and F3 adds eu from the same positions of the line before.
  ScriptedMachine m(
      "text abc\nkey Backspace\ntext d\nkey Escape\ntext neu\nkey Enter\n"
      "text n\nkey F3\nkey Enter\n");
  Teletype tty(m.machine());
  EXPECT_EQ(tty.readLine(), "neu");
  EXPECT_EQ(rowText(m.video(), 1), "neu");
  EXPECT_EQ(m.video().cursorRow, 2);
  EXPECT_EQ(tty.readLine(), "neu") << "F3 brings back the rest of the previous line";
}

TEST(TeletypeTest, LineInputKeepsItsLengthAndRubsOutAcrossRows) {
  ScriptedMachine m("text " + std::string(85, 'q') +
                    "\nkey Backspace\nkey Backspace\nkey Backspace\n"
                    "key Backspace\nkey Backspace\nkey Backspace\nkey Enter\n");
  Teletype tty(m.machine());
  // Ten of the 85 letters are kept and six are rubbed out, which leaves four.
  EXPECT_EQ(tty.readLine(10), std::string(4, 'q'));
  ScriptedMachine wide("text " + std::string(82, 'w') +
                       "\nkey Backspace\nkey Backspace\nkey Backspace\nkey Enter\n");
  Teletype wideTty(wide.machine());
  // The 82 letters fill row 1 and two cells of row 2, so the third backspace must step back to
  // column 80 of the row above.
  EXPECT_EQ(wideTty.readLine(), std::string(79, 'w'));
  EXPECT_EQ(rowText(wide.video(), 1), std::string(79, 'w'));
  EXPECT_EQ(rowText(wide.video(), 2), "");
}

}  // namespace
}  // namespace wv
