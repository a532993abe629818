#include "machine/display/frame.h"

#include <gtest/gtest.h>

#include "machine/video.h"

namespace wv {
namespace {

TEST(FrameTest, ColoursAreTheVgaSetWithPaletteEntryZeroApplied) {
  Video video;
  video.setMode(VideoMode::Graphics);
  video.setPixel(1, 0, 1);
  video.setPixel(2, 0, 14);
  std::vector<std::uint32_t> frame;
  renderFrame(video, frame);
  ASSERT_EQ(frame.size(), std::size_t(640 * 480));
  EXPECT_EQ(frame[0], 0xFF000000u);
  EXPECT_EQ(frame[1], 0xFF0000AAu);
  EXPECT_EQ(frame[2], 0xFFFFFF55u);
  video.setPalette0(19);  // blue 170, green 255, red 0
  renderFrame(video, frame);
  EXPECT_EQ(frame[0], 0xFF00FFAAu);
  EXPECT_EQ(frame[640 * 479 + 639], 0xFF00FFAAu);
  EXPECT_EQ(frame[1], 0xFF0000AAu);
}

TEST(FrameTest, ThePointerIsAWhiteArrowWithABlackRimClippedAtTheEdges) {
  const int width = 40, height = 30;
  std::vector<std::uint32_t> frame(width * height, 0xFF123456u);
  drawPointer(frame, width, height, 10, 5);
  EXPECT_EQ(frame[5 * width + 10], 0xFF000000u);  // the tip
  EXPECT_EQ(frame[8 * width + 11], 0xFFFFFFFFu);  // inside
  EXPECT_EQ(frame[5 * width + 11], 0xFF123456u);  // beside the tip: untouched
  EXPECT_EQ(frame[4 * width + 10], 0xFF123456u);  // above it
  std::vector<std::uint32_t> corner(width * height, 0u);
  drawPointer(corner, width, height, 35, 25);  // mostly outside: no write beyond the frame
  EXPECT_EQ(corner[25 * width + 35], 0xFF000000u);
  drawPointer(corner, width, height, -5, -5);
  EXPECT_EQ(corner.size(), std::size_t(width * height));
}

}  // namespace
}  // namespace wv
