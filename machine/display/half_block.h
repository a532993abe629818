#pragma once

#include <cstdint>

namespace wv {

class Video;

// A cell shown as an upper half block: the top half in one colour, the bottom in another.
struct HalfBlock {
  std::uint8_t top = 0, bottom = 0;
  bool operator==(const HalfBlock&) const = default;
};

// The colours of a cell's two halves, each the colour most of the half's pixels show. The
// background colour 0 counts only where the half shows nothing else, so that the one-pixel
// lines of the figures stay visible; a tie goes to the lower colour number.
HalfBlock halfBlockOf(const Video& video, int row, int col);

}  // namespace wv
