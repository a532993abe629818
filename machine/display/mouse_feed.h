#pragma once

#include "machine/mouse.h"

namespace wv {

// A mouse cell (8 x 8 pixels, counted from 1).
struct MouseCell {
  int row = 1, col = 1;
  bool operator==(const MouseCell&) const = default;
};

// The mouse cell of a picture pixel.
MouseCell mouseCellOfPixel(int x, int y);
// The mouse cell at the top of a text cell (rows and columns from 0) of `cellHeight` pixels:
// a text row of 16 pixels covers two mouse rows.
MouseCell mouseCellOfTextCell(int row, int col, int cellHeight);

// Hands host mouse events to the machine's mouse so that no click goes unseen: a button
// that goes down and up again between two input reads comes up at the next read.
class MouseFeed {
 public:
  // At the start of every input read.
  void beginPump(Mouse& mouse);
  void move(Mouse& mouse, MouseCell cell);
  void button(Mouse& mouse, MouseButton button, bool down);

 private:
  static int index(MouseButton button) { return button == MouseButton::Left ? 0 : 1; }

  bool wentDown_[2] = {false, false};
  bool releaseLater_[2] = {false, false};
};

}  // namespace wv
