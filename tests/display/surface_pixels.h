#pragma once

#include <SDL_surface.h>

#include <cstring>
#include <string>

#include "machine/display/frame.h"
#include "machine/display/picture_fit.h"

namespace wv::testing {

// The pixel's value as SDL_MapRGB gives it (little-endian, any width).
inline Uint32 pixelAt(const SDL_Surface& surface, int x, int y) {
  Uint32 value = 0;
  std::memcpy(&value,
              static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch +
                  x * surface.format->BytesPerPixel,
              surface.format->BytesPerPixel);
  return value;
}

// Where a surface pixel differs from the frame scaled into `place` with `around` (a pixel
// value) outside it, as "x,y"; empty when the surface shows exactly that.
inline std::string firstPixelNotShowing(const SDL_Surface& surface, const PictureRect& place,
                                        const Frame& frame, Uint32 around) {
  for (int y = 0; y < surface.h; ++y)
    for (int x = 0; x < surface.w; ++x) {
      const int px = x - place.x, py = y - place.y;
      Uint32 expected = around;
      if (px >= 0 && py >= 0 && px < frame.width * place.scale && py < frame.height * place.scale) {
        const Rgb c =
            frame.colors[frame.codes[std::size_t(py / place.scale) * std::size_t(frame.width) +
                                     std::size_t(px / place.scale)]];
        expected = SDL_MapRGB(surface.format, c.r, c.g, c.b);
      }
      if (pixelAt(surface, x, y) != expected) return std::to_string(x) + "," + std::to_string(y);
    }
  return {};
}

}  // namespace wv::testing
