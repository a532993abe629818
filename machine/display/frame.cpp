#include "machine/display/frame.h"

#include <array>
#include <string_view>

#include "machine/video.h"

namespace wv {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000;

std::uint32_t argb(Rgb c) {
  return kOpaque | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}

// 'X' outline, 'W' fill.
constexpr std::array<std::string_view, 17> kArrow = {
    "X          ", "XX         ", "XWX        ", "XWWX       ", "XWWWX      ", "XWWWWX     ",
    "XWWWWWX    ", "XWWWWWWX   ", "XWWWWWWWX  ", "XWWWWWWWWX ", "XWWWWWXXXXX", "XWWXWWX    ",
    "XWX XWWX   ", "XX  XWWX   ", "X    XWWX  ", "     XWWX  ", "      XX   "};

}  // namespace

void renderFrame(const Video& video, std::vector<std::uint32_t>& pixels) {
  std::array<std::uint32_t, 16> palette;
  for (int i = 0; i < 16; ++i) palette[std::size_t(i)] = argb(video.rgb(std::uint8_t(i)));
  const auto& indices = video.pixels();
  pixels.resize(indices.size());
  for (std::size_t i = 0; i < indices.size(); ++i) pixels[i] = palette[indices[i] & 15];
}

void drawPointer(std::vector<std::uint32_t>& pixels, int width, int height, int x, int y) {
  for (int row = 0; row < int(kArrow.size()); ++row) {
    const int py = y + row;
    if (py < 0 || py >= height) continue;
    for (int col = 0; col < int(kArrow[std::size_t(row)].size()); ++col) {
      const int px = x + col;
      const char shape = kArrow[std::size_t(row)][std::size_t(col)];
      if (px < 0 || px >= width || shape == ' ') continue;
      pixels[std::size_t(py) * std::size_t(width) + std::size_t(px)] =
          shape == 'X' ? kOpaque : 0xFFFFFFFF;
    }
  }
}

}  // namespace wv
