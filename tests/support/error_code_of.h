#pragma once

#include <functional>

#include "machine/runtime_error.h"

namespace wv::testing {

// The code of the run-time error that `action` raises, 0 when it raises none.
inline int errorCodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RuntimeError& error) {
    return error.code();
  }
  return 0;
}

}  // namespace wv::testing
