/*
 * Polls for a key without blocking: pending input is pumped first, and the machine idles only when
 * nothing waits.
 */
#include "console/console.h"
#include "machine/machine.h"

namespace wv::Console {

KeyString readKey() {
  Machine& m = machine();
  m.pumpInput();
  if (m.keyboard().waiting()) return m.keyboard().take();
  m.idle();
  return {};
}

bool keyWaiting() {
  Machine& m = machine();
  m.pumpInput();
  if (m.keyboard().waiting()) return true;
  m.idle();
  return false;
}

}  // namespace wv::Console
