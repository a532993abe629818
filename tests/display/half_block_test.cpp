#include "machine/display/half_block.h"

#include <gtest/gtest.h>

#include "machine/video.h"

namespace wv {
namespace {

// Paints `count` pixels of `color` into the given half of the cell at row 1, column 1.
void paint(Video& video, bool top, int count, std::uint8_t color) {
  const int half = video.cellHeight() / 2;
  for (int i = 0; i < count; ++i) video.setPixel(i % 8, (top ? 0 : half) + i / 8, color);
}

TEST(HalfBlockTest, EachHalfShowsTheColourMostOfItsPixelsShow) {
  Video video;
  video.setMode(VideoMode::Graphics);
  paint(video, true, 40, 4);  // of 64
  paint(video, true, 20, 9);
  paint(video, false, 64, 14);
  paint(video, false, 30, 2);
  EXPECT_EQ(halfBlockOf(video, 1, 1), (HalfBlock{4, 14}));
}

TEST(HalfBlockTest, TheBackgroundCountsOnlyWhereNothingElseWasDrawn) {
  Video video;
  video.setMode(VideoMode::Graphics);
  video.setPixel(3, 2, 12);  // a one-pixel line through the top half
  EXPECT_EQ(halfBlockOf(video, 1, 1), (HalfBlock{12, 0}));
}

TEST(HalfBlockTest, ATieGoesToTheLowerColour) {
  Video video;
  video.setMode(VideoMode::Graphics);
  paint(video, true, 32, 5);
  paint(video, true, 16, 3);  // 16 of 5 and 16 of 3 remain among the first 32
  EXPECT_EQ(halfBlockOf(video, 1, 1).top, 3);
}

TEST(HalfBlockTest, HalvesFollowTheCellsOfTheMode) {
  Video video;
  video.setMode(VideoMode::LowResolution);                    // 8 x 8 cells, halves of 4 rows
  for (int x = 8; x < 16; ++x) video.setPixel(x, 8 + 4, 10);  // row 2, column 2, lower half
  EXPECT_EQ(halfBlockOf(video, 2, 2), (HalfBlock{0, 10}));
  EXPECT_EQ(halfBlockOf(video, 1, 2), (HalfBlock{0, 0}));
}

}  // namespace
}  // namespace wv
