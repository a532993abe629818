#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "machine/command_interpreter.h"
#include "machine/display/headless.h"
#include "machine/machine.h"
#include "tests/support/machine_fixture.h"

namespace wv::testing {

// The headless display, remembering what the machine asked of the console.
class RecordingDisplay : public HeadlessDisplay {
 public:
  void releaseConsole() override { ++releases; }
  void reclaimConsole() override { ++reclaims; }
  void setKeyRepeat(int rate, int delay) override { keyRepeats.emplace_back(rate, delay); }

  int releases = 0, reclaims = 0;
  std::vector<std::pair<int, int>> keyRepeats;
};

// A machine on a fresh temporary root set up as on first use, a virtual clock, a display that
// records, keys from a script that powers the machine off once it has run out, and the
// command interpreter installed on it.
class InterpreterFixture : public MachineFixture<RecordingDisplay> {
 public:
  explicit InterpreterFixture(std::string_view script = {})
      : MachineFixture(script), interpreter_(machine()) {}

  CommandInterpreter& interpreter() { return interpreter_; }

  void run(const std::string& line) { interpreter_.run(line); }

  // The screen's rows as CP437 text without trailing blanks, from the top.
  std::vector<std::string> rows() {
    std::vector<std::string> result;
    const Video& video = machine().video();
    for (int row = 1; row <= video.rows(); ++row) {
      std::string text;
      for (int col = 1; col <= video.columns(); ++col) text += char(video.cell(row, col).ch);
      text.erase(text.find_last_not_of(' ') + 1);
      result.push_back(std::move(text));
    }
    return result;
  }
  // The non-empty rows, in order.
  std::vector<std::string> lines() {
    std::vector<std::string> result = rows();
    result.erase(std::remove(result.begin(), result.end(), std::string()), result.end());
    return result;
  }
  bool screenShows(std::string_view text) {
    for (const std::string& row : rows()) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  }
  void clearScreen() {
    machine().video().setMode(VideoMode::Text);
    machine().video().color = 7;
  }

 private:
  CommandInterpreter interpreter_;
};

// A test on a fresh interpreter fixture `m`.
class InterpreterTestBase : public ::testing::Test {
 protected:
  // Runs a line on a clean screen and gives the non-empty rows it left.
  std::vector<std::string> output(const std::string& line) {
    m.clearScreen();
    m.run(line);
    return m.lines();
  }

  InterpreterFixture m;
};

}  // namespace wv::testing
