#pragma once

namespace wv::Random {

// Seeds the generator from the machine clock's time of day.
void seedFromClock();
// A uniform real in [0, 1).
double next();

}  // namespace wv::Random
