/*
 * Converts host positions to mouse cells and holds back quick releases: beginPump must open each
 * input read, since it delivers the held releases and clears the press marks that button sets.
 */
#include "machine/display/mouse_feed.h"

#include <initializer_list>

namespace wv {

MouseCell mouseCellOfPixel(int x, int y) {
  return {y / 8 + 1, x / 8 + 1};
}

MouseCell mouseCellOfTextCell(int row, int col, int cellHeight) {
  // Row 3 with 16-pixel cells gives mouse row 7.
  return {row * (cellHeight / 8) + 1, col + 1};
}

void MouseFeed::beginPump(Mouse& mouse) {
  for (MouseButton b : {MouseButton::Left, MouseButton::Right}) {
    if (releaseLater_[index(b)]) mouse.setButton(b, false);
    releaseLater_[index(b)] = false;
    wentDown_[index(b)] = false;
  }
}

void MouseFeed::move(Mouse& mouse, MouseCell cell) {
  if (mouse.present()) mouse.moveTo(cell.row, cell.col);
}

void MouseFeed::button(Mouse& mouse, MouseButton button, bool down) {
  if (!mouse.present()) return;
  const int i = index(button);
  if (down) {
    if (releaseLater_[i]) mouse.setButton(button, false);  // a second press counts too
    releaseLater_[i] = false;
    if (!mouse.down(button)) wentDown_[i] = true;
    mouse.setButton(button, true);
  } else if (wentDown_[i]) {
    // The press came in this same read, so its release waits for the next beginPump.
    releaseLater_[i] = true;
  } else {
    mouse.setButton(button, false);
  }
}

}  // namespace wv
