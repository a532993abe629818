/*
 * Scales blocks of a frame into an SDL surface, row by row. The frame's codes are first turned
 * into 32-bit values for this surface; each source row of a span is then widened once into a
 * scratch row and copied to as many surface lines as the scale asks, less what clipping removes.
 * The rectangles returned are in surface coordinates, already clipped.
 */
#include "machine/display/frame_painter.h"

#include <SDL_pixels.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace wv {
namespace {

// Rows are scaled as 32-bit pixels: the surface's own where it has those, else ARGB8888
// converted on the way in.
struct RowFormat {
  bool native = true;  // the surface's own pixels
  std::array<Uint32, kFrameCodes> values{};
};

// Colours are mapped once per call, so scaling a pixel is a table lookup.
RowFormat rowFormatFor(const SDL_Surface& surface, const Frame& frame) {
  RowFormat format;
  format.native = surface.format->BytesPerPixel == 4;
  for (std::size_t code = 0; code < kFrameCodes; ++code) {
    const Rgb c = frame.colors[code];
    format.values[code] = format.native ? SDL_MapRGB(surface.format, c.r, c.g, c.b)
                                        : 0xFF000000u | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
  }
  return format;
}

// Each code of a row as `scale` pixels.
void scaleRow(const std::uint8_t* codes, int count, int scale, const RowFormat& format,
              std::vector<Uint32>& row) {
  row.resize(std::size_t(count) * std::size_t(scale));
  Uint32* out = row.data();
  for (int i = 0; i < count; ++i) out = std::fill_n(out, scale, format.values[codes[i]]);
}

// Has to run while the surface is locked where locking is needed, since surface.pixels is valid
// only then. The caller has clipped x, y and count; nothing is checked here.
void putRow(SDL_Surface& surface, int y, int x, const Uint32* pixels, int count,
            const RowFormat& format) {
  auto* target = static_cast<std::uint8_t*>(surface.pixels) +
                 std::size_t(y) * std::size_t(surface.pitch) +
                 std::size_t(x) * surface.format->BytesPerPixel;
  if (format.native)
    std::memcpy(target, pixels, std::size_t(count) * sizeof(Uint32));
  else
    SDL_ConvertPixels(count, 1, SDL_PIXELFORMAT_ARGB8888, pixels, count * int(sizeof(Uint32)),
                      surface.format->format, target, surface.pitch);
}

}  // namespace

std::vector<SDL_Rect> paintFrame(SDL_Surface& surface, const PictureRect& place, const Frame& frame,
                                 const std::vector<FrameSpan>& spans) {
  const RowFormat format = rowFormatFor(surface, frame);
  const int scale = place.scale;
  std::vector<Uint32> row;
  std::vector<SDL_Rect> painted;
  if (SDL_MUSTLOCK(&surface)) SDL_LockSurface(&surface);
  for (const FrameSpan& span : spans) {
    // The picture may start off the surface, so spanX is kept unclipped to find where in the
    // scaled row copying begins. With place.x = -4, scale 3 and span.left 0, left is 0 and copying
    // starts at row[4], the second copy of pixel 1.
    const int spanX = place.x + span.left * scale;
    const int left = std::max(spanX, 0);
    const int right = std::min(place.x + span.right * scale, surface.w);
    const int top = std::max(place.y + span.top * scale, 0);
    const int bottom = std::min(place.y + span.bottom * scale, surface.h);
    if (left >= right || top >= bottom) continue;
    for (int sourceY = span.top; sourceY < span.bottom; ++sourceY) {
      const int from = std::max(place.y + sourceY * scale, top);
      const int to = std::min(place.y + (sourceY + 1) * scale, bottom);
      if (from >= to) continue;
      scaleRow(
          &frame.codes[std::size_t(sourceY) * std::size_t(frame.width) + std::size_t(span.left)],
          span.right - span.left, scale, format, row);
      for (int y = from; y < to; ++y)
        putRow(surface, y, left, &row[std::size_t(left - spanX)], right - left, format);
    }
    painted.push_back({left, top, right - left, bottom - top});
  }
  if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
  return painted;
}

}  // namespace wv
