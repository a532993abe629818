/*
 * Reduces a text cell to two colours by counting the pixels of its upper and lower half.
 */
#include "machine/display/half_block.h"

#include <array>

#include "machine/video.h"

namespace wv {
namespace {

std::uint8_t majority(const Video& video, int left, int top, int height) {
  std::array<int, 16> counts{};
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + video.cellWidth(); ++x) ++counts[video.pixel(x, y) & 15];
  std::uint8_t best = 0;
  // Any other colour replaces 0 whatever its count: with 56 pixels of 0 and 8 of 7, the result is
  // 7.
  for (std::uint8_t c = 1; c < 16; ++c)
    if (counts[c] > 0 && (best == 0 || counts[c] > counts[best])) best = c;
  return best;
}

}  // namespace

HalfBlock halfBlockOf(const Video& video, int row, int col) {
  const int half = video.cellHeight() / 2;
  // Rows and columns count from 1.
  const int left = (col - 1) * video.cellWidth();
  const int top = (row - 1) * video.cellHeight();
  return {majority(video, left, top, half), majority(video, left, top + half, half)};
}

}  // namespace wv
