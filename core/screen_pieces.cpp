/*
 * Paints the parts of the picture that the screens share and brings keyboard and mouse to rest
 * before a screen is built. A program menu settles the input, draws the frame, which includes the
 * clock line, then the entry grid, and puts its titles on top. Later pieces paint over earlier
 * ones, so the order matters.
 */
#include <cmath>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/kit.h"
#include "console/system.h"
#include "core/legend.h"
#include "core/screen_blocks.h"
#include "core/session.h"
#include "core/shell.h"

namespace wv {
namespace {

constexpr std::string_view kTitleLine =
    " Wivorank V6.5                                               Wivorank V6.5 ";
static_assert(kTitleLine.size() == 75);
constexpr std::string_view kTimeCaption = " Zeit:          ";
constexpr std::string_view kDateCaption = " Datum:            ";
constexpr int kCaptionRow = 22;

void drawClockCaptions() {
  Console::printAt(kCaptionRow, 13, 10, kTimeCaption);
  Console::printAt(kCaptionRow, 50, 10, kDateCaption);
}

// The label of an entry: " X =" padded to the width of its column's field.
std::string entryLabel(char letter, std::size_t width) {
  std::string label = {' ', letter, ' ', '='};
  // The padding blanks out the whole field, title area included, so titles have to be printed
  // after the labels.
  label.resize(width, ' ');
  return label;
}

}  // namespace

void settleInput() {
  Kit::flushKeyboard();
  Kit::hideMouse();
  Kit::waitMouseRelease();
  // The pointer stays forbidden until the screen allows it again, as the program menu does once it
  // is drawn.
  Kit::allowMouseCursor(false);
}

void confirmTone(Session& session) {
  const Settings& settings = session.data.settings;
  if (settings.toneOn != 1) return;
  // The pitch is stored as a real and rounded to the nearest whole number, halves to even by
  // default: 440.5 sounds as 440.
  Console::sound(int(std::nearbyint(settings.tonePitch)), settings.toneLength);
}

void drawFrame(Session& session) {
  System::runCommand("smartdrv/c/q");
  Console::locate(1, 1);
  Console::setColor(15);
  // These full rows cover everything on rows 1 to 23, so the title and the analyser notice must
  // follow them.
  for (int row = 1; row <= 23; ++row) Console::print({blk80}, Console::stay);
  Console::printAt(2, 3, 12, kTitleLine);
  Console::printAt(2, 29, 14, "HYPER - START - SYSTEM");
  if (session.data.settings.analyserOn == 1) Console::printAt(23, 29, 12, " Termin-Melder aktiv ");
  Console::printAt(26, 3, 14, kTitleLine);
  drawClockLine(session);
}

void drawClockLine(Session& session) {
  Console::printAt(25, 1, 0, blk80);
  Console::printAt(27, 1, 0, blk80);
  drawClockCaptions();
  Console::printAt(28, 12, 12, session.creditLine);
  // Outside a module the legend's count starts afresh; inside one it is left alone.
  if (session.inModule == 0) session.tickCount = 0;
}

void drawEntryGrid(Session& session) {
  drawClockCaptions();
  struct GridColumn {
    char first;
    int col;
    std::size_t width;
  };
  constexpr GridColumn columns[] = {{'A', 4, 22}, {'I', 29, 23}, {'Q', 55, 22}};
  for (int k = 0; k < 8; ++k) {
    for (const GridColumn& column : columns) {
      // k runs down a column: k = 2 gives C, K and S on row 8.
      Console::printAt(4 + 2 * k, column.col, 10, entryLabel(char(column.first + k), column.width));
    }
  }
  confirmTone(session);
}

void clearMessageLine() {
  Console::printAt(27, 1, 0, blk80);
}

}  // namespace wv
