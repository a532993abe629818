#pragma once

#include <cstdint>
#include <memory>

#include "machine/display/display.h"
#include "machine/display/frame_pacer.h"
#include "machine/display/mouse_feed.h"
#include "machine/display/terminal_colors.h"
#include "machine/display/terminal_restore.h"

struct screen;

namespace wv {

class Video;

// The machine's screen in the terminal through ncursesw: the text grid from the top-left
// cell in the 16 colours, CP437 as Unicode, cells that pixels have drawn over as half blocks,
// keys through keypad mode and the mouse through xterm's mouse reporting. Leaves the
// terminal as it found it on every way out, signals included.
class TerminalDisplay : public Display {
 public:
  // Takes over the terminal; throws std::runtime_error when standard input and output are
  // not a terminal curses can drive.
  TerminalDisplay();
  ~TerminalDisplay() override;
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;

  void pump(Machine& machine) override;
  void waitForInput(Machine& machine, double seconds) override;
  void present(Machine& machine) override;
  // Hands the terminal to a host program and takes it back after.
  void releaseConsole() override;
  void reclaimConsole() override;

 private:
  // What the last frame showed, to tell whether a new one is needed.
  struct Shown {
    std::uint64_t revision = 0;
    bool caret = false;
    int caretRow = 0, caretCol = 0;
    int lines = 0, columns = 0;
    bool operator==(const Shown&) const = default;
  };

  void readMouse(Machine& machine);
  Shown shownOf(const Video& video) const;
  void draw(const Video& video);
  void drawCell(const Video& video, int row, int col, std::uint8_t background);
  void drawTooSmall(const Video& video);

  screen* screen_ = nullptr;
  std::unique_ptr<TerminalRestore> restore_;
  TerminalPalette palette_{0, 0};
  bool mouseMotion_ = false;
  MouseFeed mouseFeed_;
  FramePacer pacer_;
  bool dirty_ = true;
  bool released_ = false;
  Shown shown_;
};

}  // namespace wv
