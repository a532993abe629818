/*
 * Draws text windows as a stack and puts back what they covered. openWindow checks the box, saves
 * the screen beneath it, paints it and pushes it; windowCenterText writes into the newest window,
 * and closeWindow restores that window's saved area and pops it. Windows must close in reverse
 * order of opening, because each background holds whatever was on the screen at that moment, older
 * windows included.
 */
#include <array>
#include <string>

#include "console/kit.h"
#include "console/kit_state.h"
#include "machine/machine.h"
#include "machine/runtime_error.h"

namespace wv {
namespace {

// Corners top left, top right, bottom left, bottom right, then vertical and horizontal sides.
struct FrameGlyphs {
  std::uint8_t topLeft, topRight, bottomLeft, bottomRight, vertical, horizontal;
};

// Indexed by frame - 1, so the order must follow kSingleFrame and kDoubleFrame.
constexpr std::array<FrameGlyphs, 2> kFrames = {{
    {218, 191, 192, 217, 179, 196},  // single line
    {201, 187, 200, 188, 186, 205},  // double line
}};

constexpr std::uint8_t kShadowColor = 8;

void checkWindowFits(const Video& video, int top, int left, int height, int width, int frame) {
  if (frame < Kit::kNoFrame || frame > Kit::kDoubleFrame)
    raiseError(kIllegalFunctionCall, "unknown window frame " + std::to_string(frame));
  // A frame needs two rows and two columns, so that its four corners are separate cells.
  const int smallest = frame == Kit::kNoFrame ? 1 : 2;
  // Edges are inclusive: on 25 rows a box of height 5 still fits at top 21, since 21 + 5 - 1 = 25.
  if (height < smallest || width < smallest || top < 1 || left < 1 ||
      top + height - 1 > video.rows() || left + width - 1 > video.columns())
    raiseError(kIllegalFunctionCall, "window does not fit the screen");
}

// The glyph of a window cell: a frame piece on the border, a blank inside.
std::uint8_t windowGlyph(const KitWindow& window, int frame, int row, int col) {
  if (frame == Kit::kNoFrame) return ' ';
  const FrameGlyphs& glyphs = kFrames[std::size_t(frame - 1)];
  const bool top = row == window.top, bottom = row == window.top + window.height - 1;
  const bool left = col == window.left, right = col == window.left + window.width - 1;
  // Corners are tested before sides, because a corner cell also lies on a side and would otherwise
  // get the vertical glyph.
  if (top && left) return glyphs.topLeft;
  if (top && right) return glyphs.topRight;
  if (bottom && left) return glyphs.bottomLeft;
  if (bottom && right) return glyphs.bottomRight;
  if (left || right) return glyphs.vertical;
  if (top || bottom) return glyphs.horizontal;
  return ' ';
}

void paintWindow(Video& video, const KitWindow& window, int frame) {
  for (int row = window.top; row < window.top + window.height; ++row)
    for (int col = window.left; col < window.left + window.width; ++col)
      video.putChar(row, col, windowGlyph(window, frame, row, col), window.fg, window.bg);
}

// The shadow falls one row below and two columns to the right: what it covers keeps its
// character, in dark grey on black.
void paintShadow(Video& video, const KitWindow& window) {
  const auto darken = [&video](int row, int col) {
    video.putChar(row, col, video.cell(row, col).ch, kShadowColor, 0);
  };
  // The right strip includes the corner below the window, and the bottom strip stops at the
  // window's right edge, so no cell is darkened twice. For top 3, left 10, height 4, width 20 the
  // strips are rows 4-7 of columns 30-31 and row 7 of columns 12-29.
  const int right = window.left + window.width - 1, bottom = window.top + window.height - 1;
  for (int row = window.top + 1; row <= bottom + 1; ++row)
    for (int col = right + 1; col <= right + 2; ++col) darken(row, col);
  for (int col = window.left + 2; col <= right; ++col) darken(bottom + 1, col);
}

}  // namespace

namespace Kit {

// Windows still open are forgotten, not closed: their cells stay on the screen.
void initWindows() {
  std::vector<KitWindow>& windows = kitState().windows;
  windows.clear();
  windows.reserve(kMaxWindows);
}

bool openWindow(int top, int left, int height, int width, int attribute, int frame, bool shadow) {
  Video& video = machine().video();
  checkWindowFits(video, top, left, height, width, frame);
  std::vector<KitWindow>& windows = kitState().windows;
  // Tested before anything is drawn, so a refused window leaves the screen as it was.
  if (windows.size() >= kMaxWindows) return false;
  // The low four bits are the foreground and the next three the background; bit 7 is dropped. 0x1F
  // gives 15 on 1.
  KitWindow window{
      top, left, height, width, std::uint8_t(attribute & 15), std::uint8_t((attribute >> 4) & 7),
      {}};
  const int shadowRows = shadow ? 1 : 0, shadowColumns = shadow ? 2 : 0;
  // Must come before painting, or the window would be saved as its own background. A 10 x 20 box
  // with a shadow saves 11 x 22 cells, less what lies off the screen.
  window.background = saveScreenArea(video, top, left, height + shadowRows, width + shadowColumns);
  paintWindow(video, window, frame);
  if (shadow) paintShadow(video, window);
  windows.push_back(std::move(window));
  return true;
}

void windowCenterText(int line, std::string_view text) {
  const std::vector<KitWindow>& windows = kitState().windows;
  if (windows.empty()) raiseError(kIllegalFunctionCall, "no window is open");
  const KitWindow& window = windows.back();
  if (line < 0 || line >= window.height) raiseError(kIllegalFunctionCall, "no such window line");
  Video& video = machine().video();
  const int row = window.top + line;
  // Text longer than the window starts left of it: width 10 and length 15 give -5 / 2 = -2, so the
  // loop skips the first two characters and the last three.
  int col = window.left + (window.width - int(text.size())) / 2;
  for (const char ch : text) {
    if (col >= window.left && col < window.left + window.width)
      video.putChar(row, col, std::uint8_t(ch), window.fg, window.bg);
    ++col;
  }
}

void closeWindow() {
  std::vector<KitWindow>& windows = kitState().windows;
  if (windows.empty()) return;
  restoreScreenArea(machine().video(), windows.back().background);
  windows.pop_back();
}

}  // namespace Kit
}  // namespace wv
