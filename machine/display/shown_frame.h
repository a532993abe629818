#pragma once

#include <vector>

#include "machine/display/frame.h"

namespace wv {

// A block of a frame: rows [top, bottom), columns [left, right).
struct FrameSpan {
  int top = 0, bottom = 0, left = 0, right = 0;
  bool operator==(const FrameSpan&) const = default;
};

// The frame a window shows, to tell which parts of the next one differ from it, so that only
// those are converted, scaled and handed to the window system.
class ShownFrame {
 public:
  // The blocks in which `next` differs from the frame shown, top to bottom: each a run of
  // changed rows, as wide as the changes in it. The whole frame when its size or any colour
  // differs (a new palette entry 0 recolours every pixel of index 0), and after `forget`.
  // `next` is then the frame shown.
  std::vector<FrameSpan> show(const Frame& next);
  // The window lost what it showed: the next frame is new throughout.
  void forget() { known_ = false; }

 private:
  Frame shown_;
  bool known_ = false;
};

}  // namespace wv
