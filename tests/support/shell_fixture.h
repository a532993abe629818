#pragma once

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
#include "machine/machine.h"
#include "tests/support/installed_data_file.h"
#include "tests/support/machine_fixture.h"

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
class ShellFixture : public MachineFixture<ObservedDisplay> {
 public:
  explicit ShellFixture(std::string_view script = {}) : MachineFixture(script) {
    machine().setCommandRunner([this](const std::string& line) { commands_.push_back(line); });
  }

  Video& video() { return machine().video(); }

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
  void onPresent(std::function<void(Machine&)> hook) { display().onPresent = std::move(hook); }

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
  std::vector<std::string> commands_;
  std::unique_ptr<Session> session_;
};

}  // namespace wv::testing
