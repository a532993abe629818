/*
 * Compares each new frame with a copy of the last one, row by row, and merges neighbouring changed
 * rows into blocks. The copy is replaced on every call, so the caller must paint all the blocks
 * returned.
 */
#include "machine/display/shown_frame.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace wv {
namespace {

// The columns [left, right) between the first and the last pixel in which two rows differ;
// left == right when they are equal.
std::pair<int, int> changedColumns(const std::uint8_t* shown, const std::uint8_t* next, int width) {
  // Also guarantees a differing pixel for the unbounded loops below. Differences at columns 2 and
  // 5 give [2, 6).
  if (std::memcmp(shown, next, std::size_t(width)) == 0) return {0, 0};
  int left = 0, right = width;
  while (shown[left] == next[left]) ++left;
  while (shown[right - 1] == next[right - 1]) --right;
  return {left, right};
}

}  // namespace

std::vector<FrameSpan> ShownFrame::show(const Frame& next) {
  std::vector<FrameSpan> spans;
  const bool comparable = known_ && shown_.width == next.width && shown_.height == next.height &&
                          shown_.colors == next.colors;
  if (!comparable) {
    if (next.width > 0 && next.height > 0) spans.push_back({0, next.height, 0, next.width});
  } else {
    for (int y = 0; y < next.height; ++y) {
      const std::size_t start = std::size_t(y) * std::size_t(next.width);
      const auto [left, right] =
          changedColumns(&shown_.codes[start], &next.codes[start], next.width);
      if (left == right) continue;
      // The row above changed too, so its block grows: row 3 with [10, 20) and row 4 with [15, 40)
      // become {3, 5, 10, 40}.
      if (!spans.empty() && spans.back().bottom == y) {
        FrameSpan& span = spans.back();
        span.bottom = y + 1;
        span.left = std::min(span.left, left);
        span.right = std::max(span.right, right);
      } else {
        spans.push_back({y, y + 1, left, right});
      }
    }
  }
  shown_ = next;
  known_ = true;
  return spans;
}

}  // namespace wv
