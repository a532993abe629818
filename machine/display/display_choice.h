#pragma once

#include <memory>
#include <string_view>

#include "machine/display/display.h"

namespace wv {

// The display called `name`: "sdl", "terminal" or "headless"; an empty name picks one: an
// SDL window when a display server is reachable, else the terminal when standard input and
// output are one, else headless. Throws std::runtime_error for an unknown name or a display
// that cannot start.
std::unique_ptr<Display> makeDisplay(std::string_view name = {});

// Whether the environment names a display server (DISPLAY or WAYLAND_DISPLAY).
bool displayServerNamed();

}  // namespace wv
