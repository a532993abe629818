#pragma once

#include <cstdint>

#include "machine/video.h"

namespace wv {

// VGA numbers its colours blue 1, green 2, red 4; curses numbers them as ANSI does, red 1,
// green 2, blue 4. The bright bit 8 is the same in both.
int cursesColor(int vga);

// The standard colour closest to `color`: what palette entry 0 looks like on a terminal.
std::uint8_t nearestStandardColor(Rgb color);

// How the VGA colours show on a terminal of `colors` colours: the bright eight directly where
// it has 16, otherwise the dark eight with bold for a bright foreground (a bright background
// shows dark). A terminal without colours shows cells with a background in reverse video.
struct TerminalLook {
  short pair = 0;  // the curses colour pair (0 is black on black), 0 without colours
  bool bold = false;
  bool reverse = false;
  bool operator==(const TerminalLook&) const = default;
};

class TerminalPalette {
 public:
  explicit TerminalPalette(int colors, int pairs);

  // How many pairs the palette uses, numbered from 0, each with its curses colours. Pair 0
  // is the terminal's default pair, set with assume_default_colors.
  int pairCount() const;
  struct Pair {
    short foreground, background;
  };
  Pair pair(short number) const;

  TerminalLook look(std::uint8_t fg, std::uint8_t bg) const;

 private:
  int shades_;  // 16, 8, or 0 without colours
};

}  // namespace wv
