/*
 * Checks the screen model on its own, without a machine: mode sizes, characters drawn into cells,
 * palette entry 0 and scrolling, plus the shapes in the two font tables. Cells are addressed by
 * row and column from 1, pixels by x and y from 0.
 */
#include "machine/video.h"

#include <gtest/gtest.h>

#include <cstring>

#include "machine/font.h"

namespace wv {
namespace {

TEST(VideoTest, ModesHaveTheirGridsAndCells) {
  Video video;
  struct Case {
    VideoMode mode;
    int width, height, columns, rows, cellHeight;
  };
  // Cells are 8 pixels wide, so 640 gives 80 columns and 320 gives 40; 480 lines at a height of 16
  // give 30 rows.
  for (const Case& c : {Case{VideoMode::Graphics, 640, 480, 80, 30, 16},
                        Case{VideoMode::Text, 640, 400, 80, 25, 16},
                        Case{VideoMode::LowResolution, 320, 200, 40, 25, 8}}) {
    video.setMode(c.mode);
    EXPECT_EQ(video.width(), c.width);
    EXPECT_EQ(video.height(), c.height);
    EXPECT_EQ(video.columns(), c.columns);
    EXPECT_EQ(video.rows(), c.rows);
    EXPECT_EQ(video.cellHeight(), c.cellHeight);
  }
}

TEST(VideoTest, GlyphReplacesTheWholeCell) {
  Video video;
  video.setMode(VideoMode::Graphics);
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 16; ++y) video.setPixel(x, y, 9);
  EXPECT_TRUE(video.cell(1, 1).drawnOver);
  video.putChar(1, 1, 219, 14);  // full block
  for (int y = 0; y < 16; ++y) EXPECT_EQ(video.pixel(3, y), 14) << y;
  // The space must paint colour 0 over the full block. If only the set bits of a glyph were drawn,
  // the old pixels would stay.
  video.putChar(1, 1, ' ', 14);
  for (int y = 0; y < 16; ++y) EXPECT_EQ(video.pixel(3, y), 0) << y;
  EXPECT_EQ(video.cell(1, 1).ch, ' ');
  EXPECT_FALSE(video.cell(1, 1).drawnOver);
}

TEST(VideoTest, FontsCoverTheGermanLetters) {
  for (int y = 0; y < 16; ++y) EXPECT_EQ(kFont8x16[219][y], 0xFF) << "full block row " << y;
  for (int y = 0; y < 8; ++y) EXPECT_EQ(kFont8x8[219][y], 0xFF) << "small full block row " << y;
  // "ä" carries two dots above an "a"; it differs from "a" only there.
  int differingRows = 0;
  // Each comparison adds 1 for a row that differs.
  for (int y = 0; y < 16; ++y) differingRows += kFont8x16[132][y] != kFont8x16['a'][y];
  EXPECT_GT(differingRows, 0);
  EXPECT_LE(differingRows, 4);
  // "ß" has a stem on the left running from the top half down to the base line.
  int rowsWithLeftStem = 0;
  // The mask 0x60 picks the second and third pixel from the left, where the stem lies.
  for (int y = 0; y < 16; ++y) rowsWithLeftStem += (kFont8x16[225][y] & 0x60) != 0;
  EXPECT_GE(rowsWithLeftStem, 6);
  EXPECT_NE(std::memcmp(kFont8x16[225], kFont8x16['B'], 16), 0);
}

TEST(VideoTest, PaletteEntryZeroColoursEveryBackgroundPixel) {
  Video video;
  video.setMode(VideoMode::Graphics);
  EXPECT_EQ(video.rgb(0), (Rgb{0, 0, 0}));
  // Only the low six bits count: 211 is 3 times 64 plus 19. In 19, bits 0 and 1 give blue and
  // green 170 each, and bit 4 adds 85 to green, making 255.
  video.setPalette0(211);
  EXPECT_EQ(video.palette0(), 19);
  EXPECT_EQ(video.rgb(0), (Rgb{0, 255, 170}));
  video.setPalette0(4);
  EXPECT_EQ(video.rgb(0), (Rgb{170, 0, 0}));
  EXPECT_EQ(video.rgb(13), (Rgb{255, 85, 255}));
  // Setting a mode resets entry 0, even when it is the mode already in use.
  video.setMode(VideoMode::Graphics);
  EXPECT_EQ(video.palette0(), 0);
}

TEST(VideoTest, ScrollingMovesRowsUpAndBlanksTheLast) {
  Video video;
  video.setMode(VideoMode::Graphics);
  video.putChar(2, 5, 'X', 12);
  video.putChar(30, 1, 219, 7);
  video.scrollUp();
  EXPECT_EQ(video.cell(1, 5).ch, 'X');
  EXPECT_EQ(video.cell(1, 5).fg, 12);
  EXPECT_EQ(video.cell(29, 1).ch, 219);
  EXPECT_EQ(video.cell(30, 1).ch, ' ');
  EXPECT_EQ(video.pixel(0, 479), 0);
}

}  // namespace
}  // namespace wv
