#include "core/shell_program.h"

#include <memory>

#include "core/run_loop.h"
#include "core/session.h"
#include "core/shell.h"

namespace wv {

ProgramOutcome runWivorank(const std::string& /*arguments*/) {
  // The session holds the whole data set: too large for the stack. It is destroyed before
  // the interpreter acts on the outcome, which releases the shell's memory.
  auto session = std::make_unique<Session>();
  return runSteps(*session, startShell);
}

}  // namespace wv
