#pragma once

#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "machine/keyboard.h"

namespace wv {

class Machine;

// A bad line of an input script, reported before anything runs.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& message);
  int line() const { return line_; }

 private:
  int line_;
};

// Scripted input, one event a line:
//   key NAME          Enter, Escape, Backspace, Tab, Space, F1-F12, Up, Down, Left, Right, Home,
//                     End, PgUp, PgDn, Ins, Del, Ctrl+A ... Ctrl+Z, Alt+NNN (a CP437 code)
//   text TEXT         each character as a key (UTF-8, shown in CP437)
//   mouse ROW COL left|right|move   in mouse cells; a button goes down and comes up at the
//                     next input read
//   wait SECONDS      the next event comes that much later
//   screen PATH       the rows of the text grid as UTF-8 lines
//   png PATH          the picture as a PNG file
// Blank lines and lines starting with # are skipped. Key names ignore case; a single
// character names itself (key a, key Ü).
// Keys are delivered one at a time, each when the program reads input with the buffer empty.
class InputScript {
 public:
  struct Event {
    enum class Kind { Key, Mouse, Wait, Screen, Png } kind = Kind::Key;
    KeyString key;
    int row = 0, col = 0;
    enum class Action { Left, Right, Move } action = Action::Move;
    double seconds = 0;
    std::filesystem::path path;
    int line = 0;
  };

  static InputScript parse(std::string_view text);  // throws ScriptError
  static InputScript load(const std::filesystem::path& file);

  // Delivers what is due at the machine's steady time into its keyboard and mouse.
  void deliver(Machine& machine);
  // When the next event falls due (infinity once finished, or while a key waits for the
  // buffer to empty).
  double nextDue(Machine& machine) const;
  bool finished() const { return next_ >= events_.size() && !buttonDown_; }
  // Ends the machine (PowerOff) once the script has run out and the program sits waiting for
  // input that can no longer come.
  void setPowerOffAtEnd(bool powerOff) { powerOffAtEnd_ = powerOff; }
  bool ranOut(Machine& machine) const;
  bool powerOffAtEnd() const { return powerOffAtEnd_; }
  const std::vector<Event>& events() const { return events_; }

 private:
  std::vector<Event> events_;
  std::size_t next_ = 0;
  bool started_ = false;
  double due_ = 0;
  bool buttonDown_ = false;
  bool powerOffAtEnd_ = false;
};

// The text grid as UTF-8 lines, one per row, as the `screen` script line writes it: cells that
// pixels were drawn over show as blanks, trailing blanks are dropped.
std::string screenText(Machine& machine);

}  // namespace wv
