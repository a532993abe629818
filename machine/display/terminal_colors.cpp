/*
 * Maps VGA colours to curses pairs. The constructor picks 16, 8 or 0 shades, and that number is
 * the base in which `look` encodes a pair and `pair` decodes it.
 */
#include "machine/display/terminal_colors.h"

#include <limits>

namespace wv {

// Swaps bits 1 and 4 and keeps 2 and 8: VGA 12 becomes 9.
int cursesColor(int vga) {
  return (vga & 8) | (vga & 2) | ((vga & 1) << 2) | ((vga & 4) >> 2);
}

std::uint8_t nearestStandardColor(Rgb color) {
  std::uint8_t best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (int i = 0; i < 16; ++i) {
    const Rgb c = standardColor(std::uint8_t(i));
    const int dr = c.r - color.r, dg = c.g - color.g, db = c.b - color.b;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = std::uint8_t(i);
    }
  }
  return best;
}

TerminalPalette::TerminalPalette(int colors, int pairs) {
  if (colors >= 16 && pairs >= 16 * 16) {
    shades_ = 16;
  } else if (colors >= 8 && pairs >= 8 * 8) {
    shades_ = 8;
  } else {
    shades_ = 0;
  }
}

int TerminalPalette::pairCount() const {
  return shades_ * shades_;
}

// Needs `shades_` above 0, as it divides by it. With 16 shades, number 113 is VGA 7 on 1, curses 7
// on 4.
TerminalPalette::Pair TerminalPalette::pair(short number) const {
  return {short(cursesColor(number / shades_)), short(cursesColor(number % shades_))};
}

TerminalLook TerminalPalette::look(std::uint8_t fg, std::uint8_t bg) const {
  fg &= 15;
  bg &= 15;
  if (shades_ == 0) return {0, fg >= 8, bg != 0};
  if (shades_ == 16) return {short(fg * 16 + bg), false, false};
  return {short((fg & 7) * 8 + (bg & 7)), fg >= 8, false};
}

}  // namespace wv
