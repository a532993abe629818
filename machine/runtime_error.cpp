/*
 * Builds and throws the run-time error exception, whose message drops the last colon when there is
 * no detail.
 */
#include "machine/runtime_error.h"

#include <fmt/format.h>

namespace wv {

RuntimeError::RuntimeError(int code, int statement, const std::string& detail)
    : std::runtime_error(detail.empty()
                             ? fmt::format("run-time error {} at {}", code, statement)
                             : fmt::format("run-time error {} at {}: {}", code, statement, detail)),
      code_(code),
      statement_(statement) {}

// The default for `where` is evaluated at the call, so the statement number is the caller's line.
void raiseError(int code, const std::string& detail, std::source_location where) {
  throw RuntimeError(code, int(where.line()), detail);
}

}  // namespace wv
