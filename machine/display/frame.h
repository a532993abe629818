#pragma once

#include <cstdint>
#include <vector>

namespace wv {

class Video;

// The picture as 0xAARRGGBB pixels, row by row, in the colours the video shows (palette
// entry 0 applied).
void renderFrame(const Video& video, std::vector<std::uint32_t>& pixels);

// Draws the mouse pointer, an arrow with its tip at (x, y), clipped to the frame.
void drawPointer(std::vector<std::uint32_t>& pixels, int width, int height, int x, int y);

}  // namespace wv
