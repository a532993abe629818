/*
 * Checks how printed items reach the character grid: where they break, how zones and numbers are
 * laid out, when the screen scrolls, and what colour and mode changes reset. Tests place the
 * cursor, print through Console and then compare cells, pixels and the cursor of the fixture's
 * machine. Drawing state lives outside the video object, so the reset tests look at it separately.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/drawing_state.h"
#include "machine/runtime_error.h"
#include "tests/console/console_fixture.h"

namespace wv {
namespace {

struct Position {
  int row, col;
  // C++20 derives != from this as well.
  bool operator==(const Position&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Position. Failures then show row and column instead of raw bytes.
void PrintTo(const Position& p, std::ostream* out) {
  *out << "row " << p.row << " column " << p.col;
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own machine
// and no output from another.
class TextOutputTest : public ::testing::Test {
 protected:
  Position cursor() { return {m.video().cursorRow, m.video().cursorCol}; }
  ScriptedMachine m;
};

TEST_F(TextOutputTest, ItemThatDoesNotFitStartsOnTheNextRow) {
  struct Case {
    int startCol;
    int length;
    Position firstChar;  // where the item's first character lands
    Position after;
  };
  // An item moves to the next row if start + length - 1 exceeds 80, unless it is longer than a row
  // and would not fit there either. In the 81-character case, 76 characters fill columns 5-80 and
  // the other 5 go to row 6, leaving the cursor in column 6.
  const Case cases[] = {
      {75, 10, {6, 1}, {6, 11}},  // 75 + 10 - 1 > 80: next row first
      {71, 10, {5, 71}, {6, 1}},  // ends exactly in column 80: fits, then wraps
      {75, 6, {5, 75}, {6, 1}},   // 75 + 6 - 1 = 80
      {75, 7, {6, 1}, {6, 8}},   {1, 80, {5, 1}, {6, 1}},
      {5, 81, {5, 5}, {6, 6}},  // longer than a row: runs on where it stands
      {80, 1, {5, 80}, {6, 1}},
  };
  for (const Case& c : cases) {
    Console::clear();
    Console::locate(5, c.startCol);
    const std::string item(std::size_t(c.length), 'x');
    Console::print({item}, Console::stay);
    SCOPED_TRACE(::testing::Message() << "column " << c.startCol << ", length " << c.length);
    EXPECT_EQ(m.video().cell(c.firstChar.row, c.firstChar.col).ch, 'x');
    // When the item has moved, its old starting cell must be blank: nothing was written there
    // before the break.
    if (c.firstChar != Position{5, c.startCol}) {
      EXPECT_EQ(m.video().cell(5, c.startCol).ch, ' ');
    }
    EXPECT_EQ(cursor(), c.after);
  }
}

TEST_F(TextOutputTest, FitRuleIsCheckedForEachItem) {
  Console::locate(3, 70);
  // The first item ends in column 74. The second would need columns 75-82 and moves down by
  // itself; taken as one item, both would have moved.
  Console::print({"12345", "abcdefgh"}, Console::stay);
  EXPECT_EQ(m.text(3, 70, 5), "12345");
  EXPECT_EQ(m.text(4, 1, 8), "abcdefgh");
}

TEST_F(TextOutputTest, ZoneSeparatorPadsToTheNextZoneOrStartsANewRow) {
  struct Case {
    int startCol;
    Position after;
  };
  // Zones start every 14 columns: 1, 15, 29, 43, 57. Standing on a start goes to the next one, so
  // 15 leads to 29. From 57 on a new row begins, because a zone at 71 would need columns up to 84.
  const Case cases[] = {
      {1, {2, 15}},  {14, {2, 15}}, {15, {2, 29}}, {28, {2, 29}}, {43, {2, 57}},
      {55, {2, 57}}, {56, {2, 57}}, {57, {3, 1}},  {80, {3, 1}},
  };
  for (const Case& c : cases) {
    Console::clear();
    // Filled with "#" so that blanks written by the separator differ from cells it leaves alone.
    for (int col = 1; col <= 80; ++col) m.video().putChar(2, col, '#', 7);
    Console::locate(2, c.startCol);
    Console::print({Console::zone}, Console::stay);
    SCOPED_TRACE(::testing::Message() << "column " << c.startCol);
    EXPECT_EQ(cursor(), c.after);
    if (c.after.row == 2) {
      // The way to the zone is written with blanks, which erase.
      EXPECT_EQ(m.text(2, c.startCol, c.after.col - c.startCol),
                std::string(std::size_t(c.after.col - c.startCol), ' '));
      // Padding stops just before the zone; the cell under the cursor is untouched.
      EXPECT_EQ(m.video().cell(2, c.after.col).ch, '#');
    } else {
      // Changing rows writes nothing over the rest of the old one.
      EXPECT_EQ(m.video().cell(2, c.startCol).ch, '#');
    }
  }
}

TEST_F(TextOutputTest, ItemsZonesAndNumbersTogether) {
  Console::locate(1, 1);
  Console::print({"Name", Console::zone, 150, Console::zone, -3, "!"}, Console::newline);
  // "Name" is padded to column 15, " 150 " takes columns 15-19, nine blanks lead to column 29, and
  // "-3 " with "!" ends in column 32.
  const std::string expected =
      "Name" + std::string(10, ' ') + " 150 " + std::string(9, ' ') + "-3 !";
  EXPECT_EQ(m.text(1, 1, 32), expected);
  EXPECT_EQ(cursor(), (Position{2, 1}));
}

TEST_F(TextOutputTest, NumberItemIsWrittenWithSignAndTrailingBlank) {
  Console::locate(7, 10);
  Console::print({150}, Console::stay);
  EXPECT_EQ(m.text(7, 10, 5), " 150 ");
  EXPECT_EQ(cursor(), (Position{7, 15}));
  Console::print({Console::Number{2.0 / 3, Precision::Double}}, Console::stay);
  // 18 columns: the sign blank, the point, fifteen digits and the trailing blank.
  EXPECT_EQ(m.text(7, 15, 18), " .666666666666667 ");
}

TEST_F(TextOutputTest, TextWrapsAfterColumnEightyAndEndsChooseTheCursor) {
  Console::locate(10, 1);
  // Longer than a row, so it wraps in place: 80 characters on row 10 and 20 on row 11.
  Console::print({std::string(100, 'w')}, Console::stay);
  EXPECT_EQ(m.text(11, 1, 20), std::string(20, 'w'));
  EXPECT_EQ(cursor(), (Position{11, 21}));
  Console::print({"ab"}, Console::newline);
  EXPECT_EQ(cursor(), (Position{12, 1}));
  // With no items, newline still moves down one row, while stay leaves the cursor alone.
  Console::print({}, Console::newline);
  EXPECT_EQ(cursor(), (Position{13, 1}));
  Console::print({}, Console::stay);
  EXPECT_EQ(cursor(), (Position{13, 1}));
}

TEST_F(TextOutputTest, LeavingTheBottomRowScrollsTheScreenUp) {
  Console::printAt(1, 1, 14, "top");
  Console::printAt(30, 1, 12, "bottom");
  // The cursor is still on row 30 after "bottom", so this newline has no row to go to and shifts
  // the screen up instead. Cells move together with their colours.
  Console::print({}, Console::newline);
  EXPECT_EQ(cursor(), (Position{30, 1}));
  EXPECT_EQ(m.text(29, 1, 6), "bottom");
  EXPECT_EQ(m.video().cell(29, 1).fg, 12);
  EXPECT_EQ(m.text(1, 1, 3), "   ");  // row 1 went off the top
  for (int x = 0; x < 640; ++x)
    for (int y = 29 * 16; y < 480; ++y) ASSERT_EQ(m.video().pixel(x, y), 0) << x << "," << y;

  // 75 + 10 - 1 is 84, so the fit rule asks for a new row, and on the bottom row that means a
  // scroll before the first character is drawn.
  Console::printAt(30, 75, 10, "0123456789");  // moves on first, and scrolls doing so
  EXPECT_EQ(m.text(28, 1, 6), "bottom");
  EXPECT_EQ(m.text(30, 1, 10), "0123456789");
}

TEST_F(TextOutputTest, TextModeScrollsFromRowTwentyFive) {
  // Text mode has 25 rows, so the same newline scrolls five rows earlier than in graphics mode.
  Console::setTextMode();
  Console::printAt(25, 1, 7, "last");
  Console::print({}, Console::newline);
  EXPECT_EQ(cursor(), (Position{25, 1}));
  EXPECT_EQ(m.text(24, 1, 4), "last");
}

TEST_F(TextOutputTest, CharactersReplaceTheirWholeCellInTheCurrentColour) {
  // Sets pixels directly, behind the back of the character cells, to show that a character clears
  // what was drawn there.
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 16; ++y) m.video().setPixel(x, y, 9);
  Console::printAt(1, 1, 13, "\xDB");  // full block
  for (int y = 0; y < 16; ++y) EXPECT_EQ(m.video().pixel(4, y), 13);
  // A blank paints the whole cell in colour 0, yet the cell still records colour 13.
  Console::printAt(1, 1, 13, " ");
  for (int y = 0; y < 16; ++y) EXPECT_EQ(m.video().pixel(4, y), 0);
  EXPECT_EQ(m.video().cell(1, 1).fg, 13);
}

TEST_F(TextOutputTest, LocateOutsideTheGridIsIllegalFunctionCall) {
  struct Case {
    VideoMode mode;
    int row, col;
    bool legal;
  };
  // The grids are 80 by 30 in graphics, 80 by 25 in text and 40 by 25 in low resolution. Rows and
  // columns count from 1, so 0 is rejected as well.
  const Case cases[] = {
      {VideoMode::Graphics, 30, 80, true},      {VideoMode::Graphics, 31, 1, false},
      {VideoMode::Graphics, 1, 81, false},      {VideoMode::Graphics, 0, 1, false},
      {VideoMode::Graphics, 1, 0, false},       {VideoMode::Text, 25, 80, true},
      {VideoMode::Text, 26, 1, false},          {VideoMode::LowResolution, 25, 40, true},
      {VideoMode::LowResolution, 1, 41, false},
  };
  for (const Case& c : cases) {
    m.video().setMode(c.mode);
    SCOPED_TRACE(::testing::Message() << "row " << c.row << " column " << c.col);
    if (c.legal) {
      Console::locate(c.row, c.col);
      EXPECT_EQ(cursor(), (Position{c.row, c.col}));
    } else {
      try {
        Console::locate(c.row, c.col);
        // Runs only if locate accepted the position.
        ADD_FAILURE() << "no error";
      } catch (const RuntimeError& error) {
        EXPECT_EQ(error.code(), kIllegalFunctionCall);
      }
    }
  }
}

TEST_F(TextOutputTest, PaletteEntryZeroRecoloursTheBackground) {
  Console::setGraphicsMode();
  Console::printAt(1, 1, 15, "A");
  // The second argument changes palette entry 0, not any pixel. Pixels holding 0 take the new
  // colour at once, both on empty screen and in the background of the "A" cell.
  Console::setColor(13, 211);
  EXPECT_EQ(m.video().color, 13);
  EXPECT_EQ(m.video().rgb(m.video().pixel(639, 479)), (Rgb{0, 255, 170}));
  EXPECT_EQ(m.video().rgb(m.video().pixel(0, 0)), (Rgb{0, 255, 170}));
  Console::setColor(15, 0);
  EXPECT_EQ(m.video().rgb(m.video().pixel(639, 479)), (Rgb{0, 0, 0}));
  // 31 ends up as colour 15.
  Console::setColor(31);
  EXPECT_EQ(m.video().color, 15);
  Console::setColor(4, 4);
  EXPECT_EQ(m.video().rgb(0), (Rgb{170, 0, 0}));
  // Switching the mode, even to the one already set, restores entry 0.
  Console::setGraphicsMode();
  EXPECT_EQ(m.video().palette0(), 0);
}

TEST_F(TextOutputTest, ModeSwitchesAndClearResetTheScreenState) {
  struct Case {
    void (*switchMode)();
    VideoMode mode;
  };
  // Graphics comes last, so the checks after the loop run in that mode.
  for (const Case& c : {Case{Console::setTextMode, VideoMode::Text},
                        Case{Console::setLowResolutionMode, VideoMode::LowResolution},
                        Case{Console::setGraphicsMode, VideoMode::Graphics}}) {
    Console::setColor(3, 19);
    Console::print({"dirt"}, Console::stay);
    // Sets each field to a value the switch has to undo: point (10, 20), turtle colour 4, angle
    // 90.
    drawingState() = DrawingState{10, 20, 4, 90};
    c.switchMode();
    EXPECT_EQ(m.video().mode(), c.mode);
    EXPECT_EQ(cursor(), (Position{1, 1}));
    EXPECT_EQ(m.video().color, 15);
    EXPECT_EQ(m.video().palette0(), 0);
    EXPECT_EQ(m.video().cell(1, 1).ch, ' ');
    // The point returns to x = 320 in each of the three modes, low resolution included.
    EXPECT_EQ(drawingState().pointX, 320);
    EXPECT_EQ(drawingState().turtleColor, 15);
    EXPECT_EQ(drawingState().turtleAngle, 0);
  }
  Console::printAt(9, 9, 6, "dirt");
  drawingState() = DrawingState{10, 20, 4, 90};
  Console::clear();
  EXPECT_EQ(cursor(), (Position{1, 1}));
  EXPECT_EQ(m.text(9, 9, 4), "    ");
  // Pixel (68, 136) lies in the middle of row 9, column 9, where the "d" was. Clearing has to wipe
  // the pixels along with the cells.
  EXPECT_EQ(m.video().pixel(9 * 8 - 4, 8 * 16 + 8), 0);
  EXPECT_EQ(drawingState().pointX, 320);
  EXPECT_EQ(drawingState().pointY, 240);
  EXPECT_EQ(drawingState().turtleColor, 4);  // the turtle keeps colour and angle
  EXPECT_EQ(drawingState().turtleAngle, 90);
}

TEST_F(TextOutputTest, LowResolutionGridHasFortyColumns) {
  Console::setLowResolutionMode();
  // 35 + 8 - 1 is 42, past column 40, so the item moves to row 2: the fit rule follows the width
  // of the current mode.
  Console::locate(1, 35);
  Console::print({"abcdefgh"}, Console::stay);
  EXPECT_EQ(m.text(2, 1, 8), "abcdefgh");
  Console::locate(3, 15);
  Console::print({Console::zone}, Console::stay);  // 15 is the last whole zone on 40 columns
  EXPECT_EQ(cursor(), (Position{4, 1}));
}

}  // namespace
}  // namespace wv
