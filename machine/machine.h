#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "machine/bios_memory.h"
#include "machine/clock.h"
#include "machine/drives.h"
#include "machine/keyboard.h"
#include "machine/machine_settings.h"
#include "machine/mouse.h"
#include "machine/speaker.h"
#include "machine/video.h"

namespace wv {

class Display;
class InputScript;

// The emulated PC.
class Machine {
 public:
  Machine(MachineSettings settings, Clock clock, Display& display);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  MachineSettings& settings() { return settings_; }
  Clock& clock() { return clock_; }
  Video& video() { return video_; }
  Keyboard& keyboard() { return keyboard_; }
  Mouse& mouse() { return mouse_; }
  Speaker& speaker() { return speaker_; }
  Memory& memory() { return memory_; }
  Drives& drives() { return drives_; }
  Display& display() { return *display_; }
  void setDisplay(Display& display) { display_ = &display; }

  // Runs one command line through the machine's command interpreter and waits (installed
  // by the interpreter; without one every command is unknown).
  using CommandRunner = std::function<void(const std::string& line)>;
  void setCommandRunner(CommandRunner runner) { commandRunner_ = std::move(runner); }
  const CommandRunner& commandRunner() const { return commandRunner_; }

  // Scripted input, consulted before the display's own input until it runs out.
  void setScript(std::unique_ptr<InputScript> script);
  InputScript* script() { return script_.get(); }

  // Before every input read: host and scripted input into the keyboard and mouse, and the
  // video shown. Throws PowerOff.
  void pumpInput();
  // After an input read that found nothing: paces busy-poll loops so that they never spin
  // the CPU (the second empty read within one pass slot waits for the next slot or input).
  void idle();
  // Waits until the steady clock reaches `deadline`; keys typed meanwhile stay buffered.
  void waitUntil(double deadline);
  // Waits until the tick counter has advanced `ticks` times.
  void waitTicks(std::int64_t ticks);
  double now() const { return clock_.monotonic(); }

  // Different for every machine this process makes, so that services can keep state per machine.
  std::uint64_t serial() const { return serial_; }

 private:
  double passSlot() const;
  void waitForInputUntil(double deadline);

  MachineSettings settings_;
  Clock clock_;
  Display* display_;
  Video video_;
  Keyboard keyboard_;
  Mouse mouse_;
  Speaker speaker_;
  Memory memory_;
  Drives drives_;
  std::unique_ptr<InputScript> script_;
  CommandRunner commandRunner_;
  std::int64_t lastEmptyReadSlot_ = -1;
  inline static std::uint64_t machinesMade_ = 0;
  std::uint64_t serial_ = ++machinesMade_;
};

// The machine the console services act on: bound by a MachineScope.
Machine& machine();
bool hasMachine();

class MachineScope {
 public:
  explicit MachineScope(Machine& machine);
  ~MachineScope();
  MachineScope(const MachineScope&) = delete;
  MachineScope& operator=(const MachineScope&) = delete;

 private:
  Machine* previous_;
};

}  // namespace wv
