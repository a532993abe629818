#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "machine/mouse.h"

namespace wv {

// A cell counted from 1: a mouse cell (8 x 8 pixels) or a text cell.
struct CellPosition {
  int row = 1, col = 1;
  bool operator==(const CellPosition&) const = default;
};

// The window, mouse, keyboard, file and system helpers the shell takes from its kit. Mouse
// operations count in 8 x 8-pixel cells (text row r is mouse rows 2r-1 and 2r), windows in text
// cells; rectangles are given as top, left, height, width.
namespace Kit {

// Key codes of click fields: the scan code in the high byte, the character in the low byte (0
// for keys without a character).
constexpr int keyCode(int scanCode, int character) {
  return scanCode << 8 | character;
}
inline constexpr int kEnterKeyCode = keyCode(0x1C, 0x0D);
inline constexpr int kAllFields = -1;
inline constexpr int kMaxClickFields = 100;
inline constexpr int kMaxWindows = 50;
inline constexpr int kNoFrame = 0, kSingleFrame = 1, kDoubleFrame = 2;

// Starts the kit afresh: no click fields, windows or open files; the pointer hidden and
// forbidden, free to move over the whole screen; no press recorded. Keys stay buffered.
void init();
// Makes the window stack ready (empty).
void initWindows();

// Click fields: a left press inside one is taken by `pollInput` and queues the field's key.
// The number of the new field, 1-100; 0 when 100 exist.
int addClickField(int top, int left, int height, int width, int keyCode);
// Redefines field `number` (run-time error 5 when there is no such field).
void setClickField(int number, int top, int left, int height, int width, int keyCode);
// True when a key waits, after turning a left press inside a field (all fields, or only field
// `field`) into that field's key. Takes no key from the buffer. Shows the pointer when it is
// allowed.
bool pollInput(int field = kAllFields);
// Discards the keys typed ahead.
void flushKeyboard();

// Whether the pointer may be shown.
void allowMouseCursor(bool allowed);
void showMouse();
// Hides the pointer and drops the presses not taken yet, so that a click made on an earlier
// screen does not count on the next.
void hideMouse();
// Returns when no button is down; polls without spinning.
void waitMouseRelease();
// Confines the pointer to a rectangle of mouse cells.
void limitMouse(int top, int left, int height, int width);
// The cell of the most recent left press and how many presses have not been taken yet. The
// cell stays until the next press; without a mouse it is row 1, column 1.
MousePress lastPress();
// The most recent left press if one has come since the last take (or poll that used it), and
// marks it taken: a click is delivered once.
std::optional<MousePress> takePress();
// True while the right button is down, and once for a right click that went down and up
// since the last call.
bool rightButtonDown();
// The cell under the pointer (row 1, column 1 without a mouse).
CellPosition mousePosition();

// Files on DOS paths of the machine's drives.
// True when a file or directory matches; the name may hold * and ?; hidden and system files
// count.
bool fileExists(std::string_view dosPattern);
// A handle for reading (and writing, where the file allows it); a missing file is created
// empty. 0 on failure.
int openFile(std::string_view dosPath);
// Up to `count` bytes from the handle's position; fewer at the end of the file.
std::string readFile(int handle, int count);
// Closes the file and sets the handle to 0.
void closeFile(int& handle);
// The file's length in bytes; the position is kept.
std::int32_t fileLength(int handle);

// The number of text rows of the current mode.
int screenRows();
// Saves the background (pixels and cells), then draws a box of blanks in `attribute`
// (foreground + 16 x background) with frame 0 (none), 1 (single line) or 2 (double line) and,
// if asked, a shadow. False when 50 windows are open; run-time error 5 for a box that does not
// fit the screen.
bool openWindow(int top, int left, int height, int width, int attribute, int frame, bool shadow);
// Writes `text` on line `line` of the newest window (0 = the top border) at column
// left + (width - length) / 2, in the window's colours, cut at the window's edges.
void windowCenterText(int line, std::string_view text);
// Removes the newest window and restores its background exactly.
void closeWindow();

// The system version as "M.mm", for example "6.22".
std::string dosVersion();
// The current drive as a letter and a colon, for example "C:".
std::string currentDrive();

}  // namespace Kit
}  // namespace wv
