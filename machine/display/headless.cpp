/*
 * Ignores host input and the picture; only waiting does anything, and it returns at once on a
 * virtual clock.
 */
#include "machine/display/headless.h"

#include <chrono>
#include <thread>

#include "machine/machine.h"

namespace wv {

void HeadlessDisplay::pump(Machine& /*machine*/) {}

void HeadlessDisplay::waitForInput(Machine& machine, double seconds) {
  if (machine.clock().isVirtual() || seconds <= 0) return;
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void HeadlessDisplay::present(Machine& /*machine*/) {}

}  // namespace wv
