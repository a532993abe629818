#pragma once

#include <functional>
#include <string>
#include <variant>

namespace wv {

// How a program run ends, as the command interpreter acts on it.
struct ExitProgram {};
struct ExitAndRun {
  std::string commandLine;  // run as COMMAND /C would, after the program has let go
};
struct RebootMachine {};
using ProgramOutcome = std::variant<ExitProgram, ExitAndRun, RebootMachine>;

// A program the interpreter starts by its command name (the shell registers WIVORANK).
using Program = std::function<ProgramOutcome(const std::string& arguments)>;

}  // namespace wv
