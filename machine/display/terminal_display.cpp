#include "machine/display/terminal_display.h"

#include <curses.h>
#include <fmt/format.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "machine/cp437.h"
#include "machine/display/half_block.h"
#include "machine/display/terminal_keys.h"
#include "machine/machine.h"

namespace wv {
namespace {

constexpr wchar_t kUpperHalfBlock = 0x2580, kFullBlock = 0x2588;

// Wide characters need a UTF-8 locale; a process started under "C" gets the environment's,
// else the always present C.UTF-8.
void useUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

void toggleFlag(Memory& memory, std::uint8_t flag) {
  memory.write(Memory::kKeyboardFlags, memory.keyboardFlags() ^ flag);
}

}  // namespace

TerminalDisplay::TerminalDisplay() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw std::runtime_error("the terminal display needs a terminal as standard input and output");
  useUtf8Locale();
  // First, so that curses leaves the signals to us: its own handlers would end the process
  // with exit code 1 instead of by the signal.
  restore_ = std::make_unique<TerminalRestore>();
  screen_ = newterm(nullptr, stdout, stdin);
  if (!screen_) {
    const char* term = std::getenv("TERM");
    throw std::runtime_error(
        fmt::format("cannot drive the terminal of type \"{}\"", term ? term : ""));
  }
  set_term(screen_);
  TerminalRestore::entered();
  raw();  // Ctrl+C, Ctrl+S and Ctrl+Z are keys of the machine
  noecho();
  nonl();  // Enter reads as 13
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(25);
  curs_set(0);
  if (has_colors()) {
    start_color();
    palette_ = TerminalPalette(COLORS, COLOR_PAIRS);
    for (short pair = 0; pair < palette_.pairCount(); ++pair) {
      const TerminalPalette::Pair colors = palette_.pair(pair);
      if (pair == 0) {
        assume_default_colors(colors.foreground, colors.background);
      } else {
        init_pair(pair, colors.foreground, colors.background);
      }
    }
  }
  mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON1_CLICKED | BUTTON3_PRESSED |
                BUTTON3_RELEASED | BUTTON3_CLICKED | REPORT_MOUSE_POSITION,
            nullptr);
  mouseinterval(0);  // presses and releases as they come
  mouseMotion_ = has_mouse();
  if (mouseMotion_) TerminalRestore::reportMouseMotion();
}

TerminalDisplay::~TerminalDisplay() {
  TerminalRestore::leave();
  restore_.reset();
  delscreen(screen_);
}

void TerminalDisplay::pump(Machine& machine) {
  if (released_) return;
  mouseFeed_.beginPump(machine.mouse());
  wint_t input = 0;
  // While the keyboard buffer is full the rest stays in the terminal's own buffer, so that a
  // pasted line arrives whole as the program reads it.
  Keyboard& keyboard = machine.keyboard();
  for (int result; keyboard.size() < Keyboard::kCapacity && (result = get_wch(&input)) != ERR;) {
    std::optional<KeyString> key;
    if (result == KEY_CODE_YES) {
      const int code = int(input);
      if (code == KEY_MOUSE) {
        readMouse(machine);
        continue;
      }
      if (code == KEY_RESIZE) {
        dirty_ = true;
        continue;
      }
      if (code == KEY_IC) toggleFlag(machine.memory(), Memory::kInsert);
      const char* name = keyname(code);
      key = keyFromTerminalKeyCode(code, name ? name : "", machine.memory().numLock());
    } else {
      key = keyFromTerminalCharacter(char32_t(input));
    }
    if (key) keyboard.push(*key);
  }
}

void TerminalDisplay::readMouse(Machine& machine) {
  MEVENT event;
  if (getmouse(&event) != OK) return;
  Mouse& mouse = machine.mouse();
  mouseFeed_.move(mouse, mouseCellOfTextCell(event.y, event.x, machine.video().cellHeight()));
  const auto feed = [&](MouseButton button, mmask_t pressed, mmask_t released, mmask_t clicked) {
    if (event.bstate & (pressed | clicked)) mouseFeed_.button(mouse, button, true);
    if (event.bstate & (released | clicked)) mouseFeed_.button(mouse, button, false);
  };
  feed(MouseButton::Left, BUTTON1_PRESSED, BUTTON1_RELEASED, BUTTON1_CLICKED);
  feed(MouseButton::Right, BUTTON3_PRESSED, BUTTON3_RELEASED, BUTTON3_CLICKED);
}

TerminalDisplay::Shown TerminalDisplay::shownOf(const Video& video) const {
  return {video.revision(), video.caretShown, video.cursorRow, video.cursorCol, LINES, COLS};
}

void TerminalDisplay::present(Machine& machine) {
  if (released_) return;
  const Video& video = machine.video();
  const Shown now = shownOf(video);
  if (!dirty_ && now == shown_) {
    pacer_.nothingToShow();
    return;
  }
  if (!pacer_.takeSlot(steadyNow())) return;
  if (dirty_) werase(stdscr);
  draw(video);
  shown_ = now;
  dirty_ = false;
}

void TerminalDisplay::draw(const Video& video) {
  if (LINES < video.rows() || COLS < video.columns()) {
    drawTooSmall(video);
    return;
  }
  const std::uint8_t background = nearestStandardColor(video.rgb(0));
  for (int row = 1; row <= video.rows(); ++row)
    for (int col = 1; col <= video.columns(); ++col) drawCell(video, row, col, background);
  if (video.caretShown) {
    wmove(stdscr, video.cursorRow - 1, video.cursorCol - 1);
    curs_set(1);
  } else {
    curs_set(0);
  }
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalDisplay::drawCell(const Video& video, int row, int col, std::uint8_t background) {
  const Cell& cell = video.cell(row, col);
  wchar_t glyph[2] = {0, 0};
  std::uint8_t fg = cell.fg, bg = cell.bg;
  if (cell.drawnOver) {
    const HalfBlock halves = halfBlockOf(video, row, col);
    fg = halves.top;
    bg = halves.bottom;
    glyph[0] = halves.top == halves.bottom ? kFullBlock : kUpperHalfBlock;
  } else {
    glyph[0] = wchar_t(cp437ToUnicode(cell.ch));
  }
  // Colour 0 is palette entry 0, whatever it was set to.
  if (fg == 0) fg = background;
  if (bg == 0) bg = background;
  const TerminalLook look = palette_.look(fg, bg);
  attr_t attributes = A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  if (look.reverse) attributes |= A_REVERSE;
  cchar_t character;
  setcchar(&character, glyph, attributes, look.pair, nullptr);
  mvwadd_wch(stdscr, row - 1, col - 1, &character);
}

void TerminalDisplay::drawTooSmall(const Video& video) {
  werase(stdscr);
  const std::string notice = cp437ToUtf8(
      fmt::format("Terminal zu klein: {} x {} Zeichen ben\x94tigt", video.columns(), video.rows()));
  mvwaddstr(stdscr, 0, 0, notice.c_str());
  curs_set(0);
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalDisplay::waitForInput(Machine& machine, double seconds) {
  const double limit = pacer_.waitLimit(steadyNow(), std::min(seconds, 3600.0));
  if (limit <= 0) return;
  // Input left waiting in the terminal while the keyboard buffer is full must not wake us.
  const bool full = machine.keyboard().size() >= Keyboard::kCapacity;
  pollfd input{STDIN_FILENO, POLLIN, 0};
  const int ready = poll(&input, full ? 0 : 1, int(std::ceil(limit * 1000)));
  // The terminal went away: nobody can use the machine any more.
  if (ready > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL))) throw PowerOff{};
}

void TerminalDisplay::releaseConsole() {
  if (released_) return;
  TerminalRestore::leave();
  released_ = true;
}

void TerminalDisplay::reclaimConsole() {
  if (!released_) return;
  released_ = false;
  TerminalRestore::entered();
  clearok(curscr, TRUE);  // the host program left the screen as it liked
  doupdate();
  if (mouseMotion_) TerminalRestore::reportMouseMotion();
  dirty_ = true;
}

}  // namespace wv
