#pragma once

#include <cstdint>

namespace wv {

// What the pixel primitives remember between calls. The console resets it: `Console::clear`
// moves the graphics point to the middle, a mode switch resets all of it.
struct DrawingState {
  static constexpr int kMiddleX = 320, kMiddleY = 240;

  // The last point drawn or moved to.
  int pointX = kMiddleX, pointY = kMiddleY;
  // The turtle's drawing colour and turn angle in degrees.
  std::uint8_t turtleColor = 15;
  double turtleAngle = 0;
};

// The drawing state of the bound machine (a new machine starts from the defaults).
DrawingState& drawingState();

}  // namespace wv
