/*
 * Runs the shell as a flat loop in which each screen returns the step that names its successor.
 */
#include "core/run_loop.h"

#include "core/session.h"
#include "machine/runtime_error.h"

namespace wv {

ProgramOutcome runSteps(Session& session, Screen first) {
  Screen current = std::move(first);
  for (;;) {
    std::optional<Step> next;
    try {
      next.emplace(current(session));
    } catch (const RuntimeError& error) {
      // Uses the handler installed last; an error the handler itself raises leaves the loop.
      next.emplace(session.errorHandler(session, error));
    }
    if (next->ends()) return next->outcome();
    current = std::move(next->screen());
  }
}

}  // namespace wv
