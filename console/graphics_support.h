#pragma once

#include "machine/video.h"

namespace wv {

// The bound machine's video; run-time error 5 unless it is in the graphics mode.
Video& graphicsVideo();

// A coordinate or radius rounded to the nearest integer (halves to even); run-time error 6
// when it leaves the shell's 16-bit integers.
int roundCoordinate(double value);

}  // namespace wv
