#pragma once

#include <cstdint>

#include "machine/machine.h"

namespace wv {

// The state of type State that a console service keeps for the bound machine. A machine the
// service has not seen yet starts from a fresh State; only the latest machine's state is kept.
template <class State>
State& stateOfBoundMachine() {
  static std::uint64_t owner = 0;
  static State state;
  const std::uint64_t serial = machine().serial();
  if (owner != serial) {
    state = State{};
    owner = serial;
  }
  return state;
}

}  // namespace wv
