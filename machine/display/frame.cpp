/*
 * Builds the frame a window shows: the video's colour indices are copied, the palette is looked
 * up, and the pointer is stamped over the copy with two codes of its own, so the video itself
 * stays untouched and palette changes cannot recolour the pointer.
 */
#include "machine/display/frame.h"

#include <string_view>

namespace wv {
namespace {

// 'X' rim, 'W' fill.
constexpr std::array<std::string_view, 17> kArrow = {
    "X          ", "XX         ", "XWX        ", "XWWX       ", "XWWWX      ", "XWWWWX     ",
    "XWWWWWX    ", "XWWWWWWX   ", "XWWWWWWWX  ", "XWWWWWWWWX ", "XWWWWWXXXXX", "XWWXWWX    ",
    "XWX XWWX   ", "XX  XWWX   ", "X    XWWX  ", "     XWWX  ", "      XX   "};

}  // namespace

void composeFrame(const Video& video, std::optional<PicturePoint> pointer, Frame& frame) {
  frame.width = video.width();
  frame.height = video.height();
  frame.codes = video.pixels();
  for (std::uint8_t i = 0; i < 16; ++i) frame.colors[i] = video.rgb(i);
  frame.colors[kPointerRim] = Rgb{0, 0, 0};
  frame.colors[kPointerFill] = Rgb{255, 255, 255};
  if (pointer) drawPointer(frame, pointer->x, pointer->y);
}

void drawPointer(Frame& frame, int x, int y) {
  for (int row = 0; row < int(kArrow.size()); ++row) {
    const int py = y + row;
    if (py < 0 || py >= frame.height) continue;
    for (int col = 0; col < int(kArrow[std::size_t(row)].size()); ++col) {
      const int px = x + col;
      const char shape = kArrow[std::size_t(row)][std::size_t(col)];
      // Blank shape cells leave the picture showing, and columns off either side are skipped one
      // by one: with x = -3, drawing starts at the shape's column 3.
      if (px < 0 || px >= frame.width || shape == ' ') continue;
      frame.codes[std::size_t(py) * std::size_t(frame.width) + std::size_t(px)] =
          shape == 'X' ? kPointerRim : kPointerFill;
    }
  }
}

}  // namespace wv
