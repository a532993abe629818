/*
 * Builds the emulated PC from the options, runs it once and turns the outcome into an exit code.
 * Root folder, settings, display and machine are made in that order because each step uses an
 * earlier one, and MachineScope binds the machine before any program runs on it. runMachine then
 * keeps control until the machine ends and may give back a folder, which goes to standard output,
 * apart from the error texts.
 */
#include "app/wivorank_app.h"

#include <fmt/format.h>

#include <iostream>
#include <memory>

#include "core/shell_program.h"
#include "machine/command_interpreter.h"
#include "machine/display/display.h"
#include "machine/display/display_choice.h"
#include "machine/display/headless.h"
#include "machine/display/sdl_audio.h"
#include "machine/input_script.h"
#include "machine/machine.h"
#include "machine/machine_root.h"

namespace wv {
namespace {

// Powers the machine on or starts the shell directly; says where to go on after it.
std::optional<std::filesystem::path> runMachine(Machine& machine, bool boot) {
  CommandInterpreter interpreter(machine);
  // Registered ahead of the branch so that the interpreter knows the name whichever way the
  // machine is started.
  interpreter.registerProgram("WIVORANK", runWivorank);
  try {
    if (boot) {
      interpreter.powerOn();
      return std::nullopt;
    }
    return interpreter.startDirect().leftForFolder;
  } catch (const PowerOff&) {
    // Power-off arrives as an exception that unwinds the interpreter. It counts as a normal end
    // without a folder, so the exit code is still 0.
    return std::nullopt;
  }
}

}  // namespace

int runApp(const AppOptions& options) {
  try {
    // A bad script is reported before anything runs.
    std::unique_ptr<InputScript> script;
    if (!options.script.empty())
      script = std::make_unique<InputScript>(InputScript::load(options.script));

    const std::filesystem::path root = selectMachineRoot(options.root);
    MachineSettings settings = prepareMachineRoot(root);
    std::unique_ptr<Display> display = makeDisplay(options.display);
    Machine machine(std::move(settings), Clock::real(), *display);
    MachineScope scope(machine);
    // Without a display nobody can type once the script has run out.
    if (script && dynamic_cast<HeadlessDisplay*>(display.get())) script->setPowerOffAtEnd(true);
    // Ownership passes to the machine and script is null from here on, so settings on it must come
    // earlier. Without a script a null pointer is handed over.
    machine.setScript(std::move(script));
    const auto audio = SdlAudio::open(machine.speaker());

    const auto leftFor = runMachine(machine, options.boot);
    // The picture is taken through the display, so this has to precede the reset.
    if (!options.screenshot.empty()) display->screenshot(machine, options.screenshot);
    display.reset();
    if (leftFor) std::cout << leftFor->string() << "\n";
    return 0;
  } catch (const ScriptError& error) {
    std::cerr << fmt::format("wivorank: {}:{}: {}\n", options.script.string(), error.line(),
                             error.what());
  } catch (const std::exception& error) {
    std::cerr << "wivorank: " << error.what() << "\n";
  }
  return 1;
}

}  // namespace wv
