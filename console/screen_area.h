#pragma once

#include <cstdint>
#include <vector>

#include "machine/video.h"

namespace wv {

// A rectangle of text cells as it was: the cell records and their pixels.
struct ScreenArea {
  int top = 1, left = 1, height = 0, width = 0;  // clipped to the screen
  std::vector<Cell> cells;
  std::vector<std::uint8_t> pixels;  // cell by cell, each cellWidth x cellHeight
};

ScreenArea saveScreenArea(const Video& video, int top, int left, int height, int width);
// Puts the cells and their pixels back exactly as they were saved.
void restoreScreenArea(Video& video, const ScreenArea& area);

}  // namespace wv
