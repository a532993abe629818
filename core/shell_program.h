#pragma once

#include <string>

#include "machine/program.h"

namespace wv {

// One run of the shell, as the command name WIVORANK starts it: a session of its own from
// start-up until a way out ends it. The shell takes no arguments.
ProgramOutcome runWivorank(const std::string& arguments);

}  // namespace wv
