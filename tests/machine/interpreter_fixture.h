#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "machine/command_interpreter.h"
#include "machine/display/headless.h"
#include "machine/input_script.h"
#include "machine/machine.h"
#include "machine/machine_root.h"
#include "tests/support/temp_folder.h"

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
class InterpreterFixture {
 public:
  static constexpr DateTime kStart{1995, 1, 31, 8, 5, 9};

  explicit InterpreterFixture(std::string_view script = {})
      : settings_(prepareMachineRoot(root_.path())),
        machine_(settings_, Clock::virtualAt(kStart), display_),
        scope_(machine_),
        interpreter_(machine_) {
    setScript(script);
  }

  Machine& machine() { return machine_; }
  CommandInterpreter& interpreter() { return interpreter_; }
  RecordingDisplay& display() { return display_; }
  const std::filesystem::path& root() const { return root_.path(); }

  void run(const std::string& line) { interpreter_.run(line); }

  void setScript(std::string_view script) {
    auto parsed = std::make_unique<InputScript>(InputScript::parse(script));
    parsed->setPowerOffAtEnd(true);
    machine_.setScript(std::move(parsed));
  }

  std::filesystem::path hostPath(std::string_view dosPath) {
    return machine_.drives().resolve(dosPath)->host;
  }
  bool exists(std::string_view dosPath) { return std::filesystem::exists(hostPath(dosPath)); }
  std::string read(std::string_view dosPath) { return readBytes(hostPath(dosPath)); }
  void write(std::string_view dosPath, std::string_view bytes) {
    writeBytes(hostPath(dosPath), bytes);
  }

  // The screen's rows as CP437 text without trailing blanks, from the top.
  std::vector<std::string> rows() {
    std::vector<std::string> result;
    const Video& video = machine_.video();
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
    machine_.video().setMode(VideoMode::Text);
    machine_.video().color = 7;
  }

 private:
  TempFolder root_;
  MachineSettings settings_;
  RecordingDisplay display_;
  Machine machine_;
  MachineScope scope_;
  CommandInterpreter interpreter_;
};

}  // namespace wv::testing
