#pragma once

#include <SDL_rect.h>
#include <SDL_surface.h>

#include <vector>

#include "machine/display/frame.h"
#include "machine/display/picture_fit.h"
#include "machine/display/shown_frame.h"

namespace wv {

// Paints blocks of a frame into a surface where `place` puts the picture, each pixel a square
// of place.scale, clipped to the surface. Returns the surface's rectangles painted, one a
// block that shows.
std::vector<SDL_Rect> paintFrame(SDL_Surface& surface, const PictureRect& place, const Frame& frame,
                                 const std::vector<FrameSpan>& spans);

}  // namespace wv
