#pragma once

#include <cstdint>
#include <vector>

namespace wv {

enum class VideoMode {
  Graphics,       // 640 x 480 x 16, 80 x 30 cells of 8 x 16
  Text,           // 80 x 25 cells of 8 x 16 (a 640 x 400 picture)
  LowResolution,  // 320 x 200 x 4, 40 x 25 cells of 8 x 8
};

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// What a text cell last showed; `drawnOver` once pixels were drawn into it since.
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 0;
  std::uint8_t bg = 0;
  bool drawnOver = false;
};

// The VGA model: mode, a buffer of colour indices, palette entry 0, the text cursor and
// colour, and the cell layer.
class Video {
 public:
  Video();

  // Switches mode: screen cleared to colour 0, palette entry 0 black, cursor at 1,1.
  void setMode(VideoMode mode);
  VideoMode mode() const { return mode_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  int cellWidth() const { return 8; }
  int cellHeight() const { return cellHeight_; }

  // Pixels; coordinates outside the screen are ignored (set) or read as 0.
  std::uint8_t pixel(int x, int y) const;
  void setPixel(int x, int y, std::uint8_t color);
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Fills the whole screen with one colour and blanks the cell layer.
  void fill(std::uint8_t color);

  // Paints one character into its cell: glyph pixels in fg, the rest in bg (0 outside
  // text mode). Rows and columns count from 1.
  void putChar(int row, int col, std::uint8_t ch, std::uint8_t fg, std::uint8_t bg = 0);
  const Cell& cell(int row, int col) const;
  // Scrolls the whole screen up by one text row; the new bottom row is colour 0.
  void scrollUp();

  // Palette entry 0 as a 6-bit VGA value (bits 0-2 blue, green, red at 2/3; 3-5 at 1/3).
  int palette0() const { return palette0_; }
  void setPalette0(int sixBit);
  Rgb rgb(std::uint8_t index) const;

  // The text cursor, the current colour, and whether the line editor shows the cursor.
  int cursorRow = 1, cursorCol = 1;
  std::uint8_t color = 15;
  bool caretShown = false;

  // Grows on every change; displays present when it moved.
  std::uint64_t revision() const { return revision_; }
  void touch() { ++revision_; }

 private:
  void markDrawnOver(int x, int y);

  VideoMode mode_ = VideoMode::Text;
  int width_ = 640, height_ = 400, columns_ = 80, rows_ = 25, cellHeight_ = 16;
  std::vector<std::uint8_t> pixels_;
  std::vector<Cell> cells_;
  int palette0_ = 0;
  std::uint64_t revision_ = 0;
};

// The standard 16-colour VGA set.
Rgb standardColor(std::uint8_t index);
Rgb paletteValueToRgb(int sixBit);

}  // namespace wv
