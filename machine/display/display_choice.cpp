/*
 * Picks and builds the display. A name given outright builds that display and lets its failure
 * reach the caller, while an empty name tries SDL, then the terminal, then headless.
 */
#include "machine/display/display_choice.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "machine/display/headless.h"
#include "machine/display/sdl_display.h"
#include "machine/display/terminal_display.h"

namespace wv {
namespace {

// A variable set to an empty string counts as not set.
bool named(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

std::unique_ptr<Display> defaultDisplay() {
  if (displayServerNamed()) {
    try {
      return std::make_unique<SdlDisplay>();
    } catch (const std::runtime_error&) {
      // The server named is not there: try the next display.
    }
  }
  // Both ends must be a terminal: with input or output redirected, the headless display is used.
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) return std::make_unique<TerminalDisplay>();
  return std::make_unique<HeadlessDisplay>();
}

}  // namespace

bool displayServerNamed() {
  return named("DISPLAY") || named("WAYLAND_DISPLAY");
}

std::unique_ptr<Display> makeDisplay(std::string_view name) {
  if (name.empty()) return defaultDisplay();
  if (name == "sdl") return std::make_unique<SdlDisplay>();
  if (name == "terminal") return std::make_unique<TerminalDisplay>();
  if (name == "headless") return std::make_unique<HeadlessDisplay>();
  throw std::runtime_error(fmt::format("unknown display \"{}\" (sdl, terminal or headless)", name));
}

}  // namespace wv
