#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "machine/display/picture_fit.h"
#include "machine/video.h"

namespace wv {

// Codes of a frame: 0-15 the video's colour indices, then the pointer's own two colours.
constexpr std::uint8_t kPointerRim = 16, kPointerFill = 17;
constexpr std::size_t kFrameCodes = 18;

// The picture as a window shows it: one code a pixel, row by row, and the colour of each code
// (palette entry 0 applied).
struct Frame {
  int width = 0, height = 0;
  std::vector<std::uint8_t> codes;
  std::array<Rgb, kFrameCodes> colors{};
};

// The video's picture with the mouse pointer's tip at `pointer`, if it is drawn. Reuses the
// frame's storage.
void composeFrame(const Video& video, std::optional<PicturePoint> pointer, Frame& frame);

// Draws the mouse pointer, an arrow with its tip at (x, y), clipped to the frame.
void drawPointer(Frame& frame, int x, int y);

}  // namespace wv
