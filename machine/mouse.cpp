/*
 * Keeps the pointer's cell inside a confining rectangle and records button presses until they are
 * taken. Changes of position, limits or grid end in clampToLimits, which needs top <= bottom and
 * left <= right, as std::clamp does.
 */
#include "machine/mouse.h"

#include <algorithm>

namespace wv {

void Mouse::moveTo(int row, int col) {
  row_ = row;
  col_ = col;
  clampToLimits();
}

void Mouse::setButton(MouseButton button, bool down) {
  const int i = index(button);
  // Repeated down reports of a held button are not counted as new presses.
  if (down && !down_[i]) {
    press_[i].row = row_;
    press_[i].col = col_;
    ++press_[i].count;
  }
  down_[i] = down;
}

MousePress Mouse::takePress(MouseButton button) {
  MousePress press = press_[index(button)];
  press_[index(button)].count = 0;
  return press;
}

void Mouse::confine(int top, int left, int height, int width) {
  top_ = std::clamp(top, 1, gridRows_);
  left_ = std::clamp(left, 1, gridCols_);
  // The clamped top is the lower bound, so a height of 0 still leaves one row.
  bottom_ = std::clamp(top + height - 1, top_, gridRows_);
  right_ = std::clamp(left + width - 1, left_, gridCols_);
  clampToLimits();
}

void Mouse::setGrid(int rows, int cols) {
  gridRows_ = rows;
  gridCols_ = cols;
  // A new grid also drops any earlier confinement.
  confine(1, 1, rows, cols);
}

void Mouse::clampToLimits() {
  row_ = std::clamp(row_, top_, bottom_);
  col_ = std::clamp(col_, left_, right_);
}

}  // namespace wv
