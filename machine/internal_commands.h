#pragma once

#include <string>
#include <string_view>

#include "machine/command_streams.h"

namespace wv {

class Machine;
class DosEnvironment;
class Teletype;

// What an internal command or a built-in utility works on: the machine, the DOS environment,
// its streams, the console for questions and pauses, and the text after its name.
struct CommandContext {
  Machine& machine;
  DosEnvironment& environment;
  Teletype& console;
  CommandStreams streams;
  std::string arguments;

  void say(std::string_view message = {}) { streams.out.line(message); }
};

using CommandFunction = void (*)(CommandContext&);

// The internal commands that act on drives, files, the screen, the clock and the environment
// (CD, MD, RD, DEL, CLS, TYPE, DIR, VER, SET, PATH, PROMPT, PAUSE, DATE, TIME and their other
// names), found by their upper-case name; nullptr for any other name.
CommandFunction findInternalCommand(std::string_view name);

// The utilities built into the machine (SMARTDRV, MODE, KEYB, DEFRAG, DEBUG, MEM, CHKDSK,
// ATTRIB), found by their upper-case name; nullptr for any other name.
CommandFunction findUtility(std::string_view name);

// The text of an argument tail without the one delimiter that separates it from the command
// name, and without trailing blanks.
std::string_view argumentText(std::string_view arguments);

}  // namespace wv
