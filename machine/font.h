#pragma once

#include <cstdint>

namespace wv {

// The CP437 glyphs, one byte a pixel row, bit 7 the leftmost pixel.
extern const std::uint8_t kFont8x16[256][16];
extern const std::uint8_t kFont8x8[256][8];

}  // namespace wv
