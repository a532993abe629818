#include "console/screen_area.h"

#include <algorithm>

namespace wv {
namespace {

// Calls visit(row, col, x, y) for every pixel of a cell, row by row.
template <class Visit>
void forEachPixelOf(const Video& video, int row, int col, Visit visit) {
  const int left = (col - 1) * video.cellWidth(), top = (row - 1) * video.cellHeight();
  for (int y = top; y < top + video.cellHeight(); ++y)
    for (int x = left; x < left + video.cellWidth(); ++x) visit(x, y);
}

}  // namespace

ScreenArea saveScreenArea(const Video& video, int top, int left, int height, int width) {
  ScreenArea area;
  area.top = std::max(top, 1);
  area.left = std::max(left, 1);
  area.height = std::max(0, std::min(top + height - 1, video.rows()) - area.top + 1);
  area.width = std::max(0, std::min(left + width - 1, video.columns()) - area.left + 1);
  for (int row = area.top; row < area.top + area.height; ++row) {
    for (int col = area.left; col < area.left + area.width; ++col) {
      area.cells.push_back(video.cell(row, col));
      forEachPixelOf(video, row, col,
                     [&](int x, int y) { area.pixels.push_back(video.pixel(x, y)); });
    }
  }
  return area;
}

void restoreScreenArea(Video& video, const ScreenArea& area) {
  auto cell = area.cells.begin();
  auto pixel = area.pixels.begin();
  for (int row = area.top; row < area.top + area.height; ++row) {
    for (int col = area.left; col < area.left + area.width; ++col, ++cell) {
      // The glyph brings back the cell record; pixels drawn over it (or differing from the
      // glyph for any other reason) are put back one by one, which marks the cell drawn over
      // again as it was.
      video.putChar(row, col, cell->ch, cell->fg, cell->bg);
      forEachPixelOf(video, row, col, [&](int x, int y) {
        const std::uint8_t saved = *pixel++;
        if (cell->drawnOver || video.pixel(x, y) != saved) video.setPixel(x, y, saved);
      });
    }
  }
}

}  // namespace wv
