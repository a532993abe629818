#include <vector>

#include "console/drawing_state.h"
#include "console/graphics.h"
#include "console/graphics_support.h"

namespace wv {
namespace {

// A scanline flood fill with an explicit stack of seeds. Filled pixels are remembered apart
// from their colour, so that pixels already in the fill colour do not stop the fill.
class AreaFill {
 public:
  AreaFill(Video& video, std::uint8_t fill, std::uint8_t border)
      : video_(video),
        width_(video.width()),
        height_(video.height()),
        fill_(fill),
        border_(border),
        done_(std::size_t(width_) * std::size_t(height_), 0) {}

  void from(int x, int y) {
    seeds_.push_back({x, y});
    while (!seeds_.empty()) {
      const Seed seed = seeds_.back();
      seeds_.pop_back();
      if (fillable(seed.x, seed.y)) fillSpan(seed);
    }
  }

 private:
  struct Seed {
    int x, y;
  };

  bool fillable(int x, int y) const {
    return !done_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] &&
           video_.pixel(x, y) != border_;
  }

  void fillSpan(Seed seed) {
    int left = seed.x, right = seed.x;
    while (left > 0 && fillable(left - 1, seed.y)) --left;
    while (right < width_ - 1 && fillable(right + 1, seed.y)) ++right;
    for (int x = left; x <= right; ++x) {
      video_.setPixel(x, seed.y, fill_);
      done_[std::size_t(seed.y) * std::size_t(width_) + std::size_t(x)] = 1;
    }
    if (seed.y > 0) seedRow(left, right, seed.y - 1);
    if (seed.y < height_ - 1) seedRow(left, right, seed.y + 1);
  }

  // One seed for each run of fillable pixels of row y between left and right.
  void seedRow(int left, int right, int y) {
    for (int x = left; x <= right; ++x) {
      if (!fillable(x, y)) continue;
      seeds_.push_back({x, y});
      while (x < right && fillable(x + 1, y)) ++x;
    }
  }

  Video& video_;
  int width_, height_;
  std::uint8_t fill_, border_;
  std::vector<std::uint8_t> done_;
  std::vector<Seed> seeds_;
};

}  // namespace

namespace Graphics {

void paint(int x, int y, int fill, int border) {
  Video& video = graphicsVideo();
  DrawingState& state = drawingState();
  state.pointX = roundCoordinate(x);
  state.pointY = roundCoordinate(y);
  if (x < 0 || y < 0 || x >= video.width() || y >= video.height()) return;
  AreaFill(video, std::uint8_t(fill & 15), std::uint8_t(border & 15)).from(x, y);
}

void paint(int x, int y, int fill) {
  paint(x, y, fill, fill);
}

}  // namespace Graphics
}  // namespace wv
