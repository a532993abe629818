/*
 * Checks how a Video and an optional pointer position become a Frame: one colour code per pixel,
 * row by row, and a table that turns codes into colours. The pointer is drawn into the codes with
 * two codes of its own. Pixels are looked up as y * width + x.
 */
#include "machine/display/frame.h"

#include <gtest/gtest.h>

namespace wv {
namespace {

TEST(FrameTest, CodesAreTheVideosIndicesAndColoursTheVgaSetWithPaletteEntryZeroApplied) {
  Video video;
  video.setMode(VideoMode::Graphics);
  video.setPixel(1, 0, 1);
  video.setPixel(2, 0, 14);
  Frame frame;
  composeFrame(video, std::nullopt, frame);
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.height, 480);
  EXPECT_EQ(frame.codes, video.pixels());
  EXPECT_EQ(frame.colors[0], (Rgb{0, 0, 0}));
  EXPECT_EQ(frame.colors[1], (Rgb{0, 0, 170}));
  EXPECT_EQ(frame.colors[14], (Rgb{255, 255, 85}));
  EXPECT_EQ(frame.colors[kPointerRim], (Rgb{0, 0, 0}));
  EXPECT_EQ(frame.colors[kPointerFill], (Rgb{255, 255, 255}));
  // 19 is 16 + 2 + 1: the 1 gives blue 170, while 2 and 16 together give green 170 + 85 = 255.
  video.setPalette0(19);  // blue 170, green 255, red 0
  composeFrame(video, std::nullopt, frame);
  // Entry zero alone follows the palette value; colour 1 keeps its standard blue.
  EXPECT_EQ(frame.colors[0], (Rgb{0, 255, 170}));
  EXPECT_EQ(frame.colors[1], (Rgb{0, 0, 170}));
  EXPECT_EQ(frame.colors[kPointerRim], (Rgb{0, 0, 0}));  // the pointer keeps its black
}

TEST(FrameTest, ThePointerIsAWhiteArrowWithABlackRimClippedAtTheEdges) {
  Frame frame;
  frame.width = 40;
  frame.height = 30;
  frame.codes.assign(40 * 30, 5);
  drawPointer(frame, 10, 5);
  EXPECT_EQ(frame.codes[5 * 40 + 10], kPointerRim);  // the tip
  // One pixel right of the tip and three below it, inside the rim.
  EXPECT_EQ(frame.codes[8 * 40 + 11], kPointerFill);
  EXPECT_EQ(frame.codes[5 * 40 + 11], 5);  // beside the tip: untouched
  EXPECT_EQ(frame.codes[4 * 40 + 10], 5);  // above it
  Frame corner = frame;
  corner.codes.assign(40 * 30, 0);
  drawPointer(corner, 35, 25);  // mostly outside: no write beyond the frame
  EXPECT_EQ(corner.codes[25 * 40 + 35], kPointerRim);
  drawPointer(corner, -5, -5);
  EXPECT_EQ(corner.codes.size(), std::size_t(40 * 30));
}

TEST(FrameTest, TheComposedFrameShowsThePointerOverTheVideo) {
  Video video;
  video.setMode(VideoMode::Text);
  video.putChar(1, 1, 'A', 14, 1);
  Frame frame;
  composeFrame(video, PicturePoint{3, 2}, frame);
  EXPECT_EQ(frame.codes[2 * 640 + 3], kPointerRim);
  EXPECT_EQ(frame.codes[6 * 640 + 4], kPointerFill);
  // Compared with the video itself, so the test needs no knowledge of the letter's shape in that
  // cell.
  EXPECT_EQ(frame.codes[2 * 640 + 4], video.pixel(4, 2));
  composeFrame(video, std::nullopt, frame);  // the storage reused, the pointer gone
  EXPECT_EQ(frame.codes, video.pixels());
}

}  // namespace
}  // namespace wv
