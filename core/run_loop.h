#pragma once

#include "core/step.h"
#include "machine/program.h"

namespace wv {

// Executes steps from `first` until one ends the run. A run-time error raised by a screen goes
// to the session's active error handler, whose step the loop continues with.
ProgramOutcome runSteps(Session& session, Screen first);

}  // namespace wv
