/*
 * Models a VGA screen in memory as one colour index per pixel, with a parallel layer of text cells
 * that remembers which character was painted where. Setting a mode sizes both buffers, and the
 * drawing methods then keep them in step. Colours become RGB only when rgb is asked, so changing
 * palette entry 0 recolours the picture without touching a pixel. Each change to the picture
 * raises the revision, by which displays notice it.
 */
#include "machine/video.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "machine/font.h"

namespace wv {
namespace {

// In each mode columns * 8 equals the width and rows * cellHeight the height, so cells cover the
// screen exactly. The drawing code relies on this for its buffer bounds.
struct ModeGeometry {
  int width, height, columns, rows, cellHeight;
};

ModeGeometry geometryOf(VideoMode mode) {
  switch (mode) {
    case VideoMode::Graphics:
      return {640, 480, 80, 30, 16};
    case VideoMode::Text:
      return {640, 400, 80, 25, 16};
    case VideoMode::LowResolution:
      return {320, 200, 40, 25, 8};
  }
  // Reached only by a value that is none of the enumerators; it gets the Graphics geometry.
  return {640, 480, 80, 30, 16};
}

// A lasting blank cell, so that cell() can return a reference even for a position off the screen.
const Cell kOutside{};

// Each glyph row byte as eight byte masks, leftmost pixel first, so a row paints in one go.
const std::array<std::uint64_t, 256>& rowMasks() {
  // Built once, on the first call. The leftmost pixel, bit 0x80, fills the lowest byte, which a
  // little-endian machine stores first.
  static const auto masks = [] {
    std::array<std::uint64_t, 256> table{};
    for (int bits = 0; bits < 256; ++bits)
      for (int x = 0; x < 8; ++x)
        if (bits & (0x80 >> x)) table[bits] |= std::uint64_t(0xFF) << (8 * x);
    return table;
  }();
  return masks;
}

}  // namespace

Rgb standardColor(std::uint8_t index) {
  static constexpr std::array<Rgb, 16> kColors = {{{0, 0, 0},
                                                   {0, 0, 170},
                                                   {0, 170, 0},
                                                   {0, 170, 170},
                                                   {170, 0, 0},
                                                   {170, 0, 170},
                                                   {170, 85, 0},
                                                   {170, 170, 170},
                                                   {85, 85, 85},
                                                   {85, 85, 255},
                                                   {85, 255, 85},
                                                   {85, 255, 255},
                                                   {255, 85, 85},
                                                   {255, 85, 255},
                                                   {255, 255, 85},
                                                   {255, 255, 255}}};
  // Only the low four bits count, so index 17 gives colour 1.
  return kColors[index & 15];
}

// Each component adds 170 for its 2/3 bit and 85 for its 1/3 bit. For 36, bits 2 and 5 are set,
// giving red 255 with green and blue 0.
Rgb paletteValueToRgb(int sixBit) {
  const auto component = [sixBit](int twoThirdsBit, int oneThirdBit) {
    return std::uint8_t(((sixBit >> twoThirdsBit) & 1) * 170 + ((sixBit >> oneThirdBit) & 1) * 85);
  };
  return {component(2, 5), component(1, 4), component(0, 3)};
}

Video::Video() {
  setMode(VideoMode::Text);
}

// The geometry must be set before the buffers are sized from it. The current text colour is kept.
void Video::setMode(VideoMode mode) {
  mode_ = mode;
  const ModeGeometry g = geometryOf(mode);
  width_ = g.width;
  height_ = g.height;
  columns_ = g.columns;
  rows_ = g.rows;
  cellHeight_ = g.cellHeight;
  pixels_.assign(std::size_t(width_) * height_, 0);
  cells_.assign(std::size_t(columns_) * rows_, Cell{});
  palette0_ = 0;
  cursorRow = 1;
  cursorCol = 1;
  caretShown = false;
  touch();
}

std::uint8_t Video::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[std::size_t(y) * width_ + x];
}

// Needs coordinates already checked against the screen. In text mode x = 17, y = 33 falls in cell
// 2 * 80 + 2 = 162, counted from 0.
void Video::markDrawnOver(int x, int y) {
  cells_[std::size_t(y / cellHeight_) * columns_ + x / 8].drawnOver = true;
}

void Video::setPixel(int x, int y, std::uint8_t color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[std::size_t(y) * width_ + x] = color & 15;
  markDrawnOver(x, y);
  touch();
}

void Video::fill(std::uint8_t color) {
  std::fill(pixels_.begin(), pixels_.end(), std::uint8_t(color & 15));
  std::fill(cells_.begin(), cells_.end(), Cell{});
  touch();
}

// Positions off the screen are ignored, which also protects the unchecked buffer writes below.
void Video::putChar(int row, int col, std::uint8_t ch, std::uint8_t fg, std::uint8_t bg) {
  if (row < 1 || col < 1 || row > rows_ || col > columns_) return;
  fg &= 15;
  bg = mode_ == VideoMode::Text ? bg & 15 : 0;
  const int left = (col - 1) * 8;
  const int top = (row - 1) * cellHeight_;
  const auto& masks = rowMasks();
  // The multiplication repeats the colour in all eight bytes: 15 becomes 0x0F0F0F0F0F0F0F0F.
  const std::uint64_t fgBytes = fg * 0x0101010101010101ULL;
  const std::uint64_t bgBytes = bg * 0x0101010101010101ULL;
  for (int y = 0; y < cellHeight_; ++y) {
    // The cell height picks the font, so a new mode needs a height of 16 or 8.
    const std::uint8_t bits = cellHeight_ == 16 ? kFont8x16[ch][y] : kFont8x8[ch][y];
    const std::uint64_t mask = masks[bits];
    // Set glyph bits take the foreground byte, clear ones the background byte.
    const std::uint64_t line = (mask & fgBytes) | (~mask & bgBytes);
    // Writes the eight pixels of a glyph row at once; memcpy has no alignment demands.
    std::memcpy(&pixels_[std::size_t(top + y) * width_ + left], &line, sizeof line);
  }
  // The new cell also clears drawnOver, since the glyph has replaced the pixels drawn there.
  cells_[std::size_t(row - 1) * columns_ + col - 1] = Cell{ch, fg, bg, false};
  touch();
}

const Cell& Video::cell(int row, int col) const {
  if (row < 1 || col < 1 || row > rows_ || col > columns_) return kOutside;
  return cells_[std::size_t(row - 1) * columns_ + col - 1];
}

void Video::scrollUp() {
  const std::size_t rowPixels = std::size_t(width_) * cellHeight_;
  // The ranges overlap, but copying forward is right because the target lies before the source. In
  // text mode a row is 640 * 16 = 10240 pixels.
  std::copy(pixels_.begin() + long(rowPixels), pixels_.end(), pixels_.begin());
  std::fill(pixels_.end() - long(rowPixels), pixels_.end(), 0);
  // The cells move by one row as well, so they still describe the pixels above them.
  std::copy(cells_.begin() + columns_, cells_.end(), cells_.begin());
  std::fill(cells_.end() - columns_, cells_.end(), Cell{});
  touch();
}

void Video::setPalette0(int sixBit) {
  palette0_ = sixBit & 63;
  touch();
}

// Entry 0 alone follows the palette setting; the other fifteen are fixed.
Rgb Video::rgb(std::uint8_t index) const {
  return (index & 15) == 0 ? paletteValueToRgb(palette0_) : standardColor(index);
}

}  // namespace wv
