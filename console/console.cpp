/*
 * Carries out screen output on the video of the currently bound machine, which is looked up again
 * in each call. Cursor and colour live in the Video, the graphics point and turtle settings in the
 * DrawingState, so clearing and mode switching touch both. Text goes through a TextWriter made for
 * each print, and printAt is locate, setColor and print in a row.
 */
#include "console/console.h"

#include "console/drawing_state.h"
#include "console/text_writer.h"
#include "machine/machine.h"
#include "machine/runtime_error.h"

namespace wv::Console {
namespace {

void switchMode(VideoMode mode) {
  Video& video = machine().video();
  video.setMode(mode);
  video.color = 15;
  drawingState() = DrawingState{};
}

}  // namespace

void setGraphicsMode() {
  switchMode(VideoMode::Graphics);
}

void setTextMode() {
  switchMode(VideoMode::Text);
}

void setLowResolutionMode() {
  switchMode(VideoMode::LowResolution);
}

void clear() {
  Video& video = machine().video();
  video.fill(0);
  video.cursorRow = 1;
  video.cursorCol = 1;
  // Only the point moves here; turtle colour and angle survive a clear, unlike a mode switch.
  drawingState().pointX = DrawingState::kMiddleX;
  drawingState().pointY = DrawingState::kMiddleY;
}

void setColor(int fg) {
  // Out-of-range colours wrap instead of failing: 17 becomes 1.
  machine().video().color = std::uint8_t(fg & 15);
}

void setColor(int fg, int bg) {
  setColor(fg);
  machine().video().setPalette0(bg & 63);
}

void locate(int row, int col) {
  Video& video = machine().video();
  // Checked before either field is written, so a refused position leaves the cursor where it was.
  if (row < 1 || row > video.rows() || col < 1 || col > video.columns())
    raiseError(kIllegalFunctionCall, "cursor position outside the screen");
  video.cursorRow = row;
  video.cursorCol = col;
}

void print(std::initializer_list<Item> items, End end) {
  TextWriter writer(machine().video());
  for (const Item& item : items) {
    switch (item.kind()) {
      case Item::Kind::Text:
        writer.writeItem(item.text());
        break;
      case Item::Kind::Number:
        writer.writeItem(formatNumber(item.number().value, item.number().precision));
        break;
      case Item::Kind::Zone:
        writer.advanceToZone();
        break;
    }
  }
  if (end == End::Newline) writer.newLine();
}

void printAt(int row, int col, int color, std::string_view text) {
  printAt(row, col, color, {text});
}

void printAt(int row, int col, int color, std::initializer_list<Item> items) {
  // Comes first so that a bad position raises before the colour changes or text appears.
  locate(row, col);
  setColor(color);
  print(items, End::Stay);
}

}  // namespace wv::Console
