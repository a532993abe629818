#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_file.h"
#include "core/run_loop.h"
#include "core/session.h"
#include "core/shell.h"
#include "machine/display/headless.h"
#include "machine/input_script.h"
#include "machine/machine.h"
#include "machine/machine_root.h"
#include "tests/support/installed_data_file.h"
#include "tests/support/temp_folder.h"

namespace wv::testing {

// The headless display, with a hook that sees every picture the machine presents (at every
// input read and before every wait).
class ObservedDisplay : public HeadlessDisplay {
 public:
  std::function<void(Machine&)> onPresent;
  void present(Machine& machine) override {
    if (onPresent) onPresent(machine);
  }
};

// A machine for in-process runs of the shell: a fresh root in a temporary folder set up as on
// first use (drives C, A and B on folders inside it, C:\TKV65, C:\TEMP, C:\DOS), a virtual
// clock, the headless display, input from a script that powers the machine off once it has run
// out, and bound as the current machine while the object lives. Commands run through the
// interpreter are recorded, not carried out.
class ShellFixture {
 public:
  static constexpr DateTime kStart{1995, 1, 31, 8, 5, 9};

  explicit ShellFixture(std::string_view script = {})
      : settings_(prepareMachineRoot(root_.path())),
        machine_(settings_, Clock::virtualAt(kStart), display_),
        scope_(machine_) {
    setScript(script);
    machine_.setCommandRunner([this](const std::string& line) { commands_.push_back(line); });
  }

  Machine& machine() { return machine_; }
  Video& video() { return machine_.video(); }
  const std::filesystem::path& root() const { return root_.path(); }

  // Replaces the script; throws ScriptError for bad lines.
  void setScript(std::string_view script) {
    auto parsed = std::make_unique<InputScript>(InputScript::parse(script));
    parsed->setPowerOffAtEnd(true);
    machine_.setScript(std::move(parsed));
  }

  // The host file of a DOS path ("c:\\tkv65\\wivorank.ini"), whether it exists or not.
  std::filesystem::path hostPath(std::string_view dosPath) {
    return machine_.drives().resolve(dosPath)->host;
  }
  bool exists(std::string_view dosPath) { return std::filesystem::exists(hostPath(dosPath)); }
  std::string read(std::string_view dosPath) { return readBytes(hostPath(dosPath)); }
  void write(std::string_view dosPath, std::string_view bytes) {
    writeBytes(hostPath(dosPath), bytes);
  }

  // The data set of a fresh installation, and data files written from a data set.
  static DataSet installedData() { return parseDataFile(fileOf(installedLines())); }
  void writeDataFile(const DataSet& data) {
    write("c:\\tkv65\\wivorank.ini", formatDataFile(data));
  }
  void writeInstalledDataFile() { writeDataFile(installedData()); }
  void writeLog(std::string_view bytes) { write("c:\\tkv65\\wivorank.log", bytes); }
  std::string log() { return read("c:\\tkv65\\wivorank.log"); }

  // What the screen's text cells show: characters as CP437, colours as indices.
  char charAt(int row, int col) { return char(video().cell(row, col).ch); }
  int colorAt(int row, int col) { return video().cell(row, col).fg; }
  std::string text(int row, int col, int length) {
    std::string result;
    for (int c = col; c < col + length; ++c) result += charAt(row, c);
    return result;
  }
  std::string rowText(int row) { return text(row, 1, video().columns()); }

  // Called with the machine whenever it presents the picture.
  void onPresent(std::function<void(Machine&)> hook) { display_.onPresent = std::move(hook); }

  // The command lines the shell ran through the interpreter, in order.
  std::vector<std::string>& commands() { return commands_; }

  // Runs the shell from `first` with a new session until a way out ends it (its outcome) or
  // the script runs out (nothing). The session stays for inspection.
  std::optional<ProgramOutcome> run(Screen first = startShell) {
    session_ = std::make_unique<Session>();
    try {
      return runSteps(*session_, std::move(first));
    } catch (const PowerOff&) {
      return std::nullopt;
    }
  }
  Session& session() { return *session_; }

 private:
  TempFolder root_;
  MachineSettings settings_;
  ObservedDisplay display_;
  Machine machine_;
  MachineScope scope_;
  std::vector<std::string> commands_;
  std::unique_ptr<Session> session_;
};

}  // namespace wv::testing
