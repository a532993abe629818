#pragma once

#include <string>
#include <string_view>

#include "machine/display/headless.h"
#include "machine/machine.h"
#include "tests/support/machine_fixture.h"

namespace wv {

// A machine for tests: a virtual clock, the headless display, input from a script that powers
// the machine off once it has run out (so a program waiting for input ends with PowerOff),
// the screen in graphics mode, and bound as the current machine while the object lives.
class ScriptedMachine {
 public:
  static constexpr DateTime kDefaultStart{1995, 1, 31, 8, 0, 0};

  explicit ScriptedMachine(std::string_view script = {}, DateTime start = kDefaultStart,
                           MachineSettings settings = {})
      : machine_(std::move(settings), Clock::virtualAt(start), display_), scope_(machine_) {
    setScript(script);
    machine_.video().setMode(VideoMode::Graphics);
    machine_.video().color = 15;
  }

  Machine& machine() { return machine_; }
  Video& video() { return machine_.video(); }

  // Replaces the script; throws ScriptError for bad lines.
  void setScript(std::string_view script) { testing::setScriptThatPowersOff(machine_, script); }

  // The characters that `length` cells from row, col show (CP437).
  std::string text(int row, int col, int length) {
    std::string result;
    for (int c = col; c < col + length; ++c) result += char(video().cell(row, c).ch);
    return result;
  }

 private:
  HeadlessDisplay display_;
  Machine machine_;
  MachineScope scope_;
};

}  // namespace wv
