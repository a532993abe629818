#pragma once

namespace wv {

enum class MouseButton { Left, Right };

// The cell of the most recent press of a button and how many presses there were.
struct MousePress {
  int row = 1, col = 1;
  int count = 0;
};

// The mouse in 8 x 8 pixel cells, counted from 1 (80 columns, 60 rows on the 640 x 480 screen).
class Mouse {
 public:
  bool present() const { return present_; }
  void setPresent(bool present) { present_ = present; }

  int row() const { return row_; }
  int col() const { return col_; }
  // Moves the pointer, kept inside the confining rectangle.
  void moveTo(int row, int col);
  // A button going down records a press at the pointer's cell.
  void setButton(MouseButton button, bool down);
  bool down(MouseButton button) const { return down_[index(button)]; }
  bool anyDown() const { return down_[0] || down_[1]; }
  MousePress lastPress(MouseButton button) const { return press_[index(button)]; }
  // Reads the press record and clears its count, as the mouse driver's press query does.
  MousePress takePress(MouseButton button);

  // Confines the pointer to rows top..top+height-1 and columns left..left+width-1.
  void confine(int top, int left, int height, int width);
  void setGrid(int rows, int cols);

  // The pointer is drawn by the machine only while the kit shows it.
  bool pointerShown() const { return shown_ && allowed_; }
  void setShown(bool shown) { shown_ = shown; }
  void setAllowed(bool allowed) { allowed_ = allowed; }
  bool allowed() const { return allowed_; }

 private:
  static int index(MouseButton button) { return button == MouseButton::Left ? 0 : 1; }
  void clampToLimits();

  bool present_ = true;
  int row_ = 1, col_ = 1;
  bool down_[2] = {false, false};
  MousePress press_[2];
  int top_ = 1, left_ = 1, bottom_ = 60, right_ = 80;
  int gridRows_ = 60, gridCols_ = 80;
  bool shown_ = false, allowed_ = false;
};

}  // namespace wv
