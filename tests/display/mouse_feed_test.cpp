/*
 * Checks how mouse positions become cells of 8 x 8 pixels and how button events reach the Mouse.
 * beginPump opens each read of input. A release that arrives in the same read as its press is held
 * back until the next beginPump, so a program that polls between reads still sees the button down.
 */
#include "machine/display/mouse_feed.h"

#include <gtest/gtest.h>

namespace wv {
namespace {

TEST(MouseCellsTest, PixelsAndTextCellsMapToEightByEightCells) {
  EXPECT_EQ(mouseCellOfPixel(0, 0), (MouseCell{1, 1}));
  EXPECT_EQ(mouseCellOfPixel(7, 7), (MouseCell{1, 1}));
  // The arguments are x, y but the cell is row, column: y 16 gives row 16 / 8 + 1 = 3, and x 8
  // gives column 2.
  EXPECT_EQ(mouseCellOfPixel(8, 16), (MouseCell{3, 2}));
  EXPECT_EQ(mouseCellOfPixel(639, 479), (MouseCell{60, 80}));
  // Text row r covers mouse rows 2r-1 and 2r; the terminal points at the first.
  EXPECT_EQ(mouseCellOfTextCell(0, 0, 16), (MouseCell{1, 1}));
  // Here text rows and columns count from 0: row 3 of 16-pixel cells starts at mouse row 3 * 2 + 1
  // = 7. With 8-pixel cells the rows match one to one.
  EXPECT_EQ(mouseCellOfTextCell(3, 10, 16), (MouseCell{7, 11}));
  EXPECT_EQ(mouseCellOfTextCell(29, 79, 16), (MouseCell{59, 80}));
  EXPECT_EQ(mouseCellOfTextCell(24, 39, 8), (MouseCell{25, 40}));
}

class MouseFeedTest : public ::testing::Test {
 protected:
  Mouse mouse;
  MouseFeed feed;
};

TEST_F(MouseFeedTest, AClickWithinOneReadIsSeenDownThenUp) {
  feed.beginPump(mouse);
  feed.move(mouse, {9, 20});
  feed.button(mouse, MouseButton::Right, true);
  feed.button(mouse, MouseButton::Right, false);
  EXPECT_TRUE(mouse.down(MouseButton::Right));
  EXPECT_EQ(mouse.lastPress(MouseButton::Right).row, 9);
  EXPECT_EQ(mouse.lastPress(MouseButton::Right).col, 20);
  feed.beginPump(mouse);
  EXPECT_FALSE(mouse.down(MouseButton::Right));
}

TEST_F(MouseFeedTest, AButtonHeldAcrossReadsComesUpWhenReleased) {
  feed.beginPump(mouse);
  feed.button(mouse, MouseButton::Left, true);
  feed.beginPump(mouse);
  EXPECT_TRUE(mouse.down(MouseButton::Left));
  // The press belongs to an earlier read, so the release takes effect at once.
  feed.button(mouse, MouseButton::Left, false);
  EXPECT_FALSE(mouse.down(MouseButton::Left));
  EXPECT_EQ(mouse.takePress(MouseButton::Left).count, 1);
}

TEST_F(MouseFeedTest, TwoClicksWithinOneReadCountTwice) {
  feed.beginPump(mouse);
  for (int i = 0; i < 2; ++i) {
    feed.button(mouse, MouseButton::Left, true);
    feed.button(mouse, MouseButton::Left, false);
  }
  // The second press comes while the first release is still held back, and must count all the
  // same.
  EXPECT_EQ(mouse.takePress(MouseButton::Left).count, 2);
}

TEST_F(MouseFeedTest, ThePointerStaysWhereTheKitConfinedIt) {
  mouse.confine(7, 3, 30, 75);
  feed.move(mouse, {1, 80});
  EXPECT_EQ(mouse.row(), 7);
  // The last column is 3 + 75 - 1 = 77, so the confinement takes a top left cell and a size, not
  // two corners.
  EXPECT_EQ(mouse.col(), 77);
}

TEST_F(MouseFeedTest, WithoutAMouseDriverNothingArrives) {
  mouse.setPresent(false);
  feed.move(mouse, {10, 10});
  feed.button(mouse, MouseButton::Left, true);
  // The pointer is still in its starting row.
  EXPECT_EQ(mouse.row(), 1);
  EXPECT_FALSE(mouse.down(MouseButton::Left));
}

}  // namespace
}  // namespace wv
