#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "machine/input_script.h"
#include "machine/machine.h"
#include "machine/machine_root.h"
#include "tests/support/temp_folder.h"

namespace wv::testing {

// Gives the machine keys from `script` and powers it off once they have run out, so that a
// program waiting for input ends with PowerOff. Throws ScriptError for bad lines.
inline void setScriptThatPowersOff(Machine& machine, std::string_view script) {
  auto parsed = std::make_unique<InputScript>(InputScript::parse(script));
  parsed->setPowerOffAtEnd(true);
  machine.setScript(std::move(parsed));
}

// A machine on a fresh root in a temporary folder set up as on first use (drives C, A and B on
// folders inside it, C:\TKV65, C:\TEMP, C:\DOS), a virtual clock, a `Display`, input from a
// script that powers the machine off once it has run out, and bound as the current machine
// while the object lives.
template <class Display>
class MachineFixture {
 public:
  static constexpr DateTime kStart{1995, 1, 31, 8, 5, 9};

  explicit MachineFixture(std::string_view script = {})
      : settings_(prepareMachineRoot(root_.path())),
        machine_(settings_, Clock::virtualAt(kStart), display_),
        scope_(machine_) {
    setScript(script);
  }

  Machine& machine() { return machine_; }
  Display& display() { return display_; }
  const std::filesystem::path& root() const { return root_.path(); }

  // Replaces the script; throws ScriptError for bad lines.
  void setScript(std::string_view script) { setScriptThatPowersOff(machine_, script); }

  // The host file of a DOS path ("c:\\tkv65\\wivorank.ini"), whether it exists or not.
  std::filesystem::path hostPath(std::string_view dosPath) {
    return machine_.drives().resolve(dosPath)->host;
  }
  bool exists(std::string_view dosPath) { return std::filesystem::exists(hostPath(dosPath)); }
  std::string read(std::string_view dosPath) { return readBytes(hostPath(dosPath)); }
  void write(std::string_view dosPath, std::string_view bytes) {
    writeBytes(hostPath(dosPath), bytes);
  }

 private:
  TempFolder root_;
  MachineSettings settings_;
  Display display_;
  Machine machine_;
  MachineScope scope_;
};

}  // namespace wv::testing
