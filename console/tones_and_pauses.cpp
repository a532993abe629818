/*
 * Turns pauses into waits on the machine's clock and tones into entries of the speaker's queue. A
 * call to sound waits only while the queue has no room and returns once its tone is in it.
 */
#include <cmath>

#include "console/console.h"
#include "machine/machine.h"
#include "machine/runtime_error.h"

namespace wv::Console {
namespace {

constexpr int kLowestTone = 37, kHighestTone = 32767;
constexpr double kLongestTone = 65535;  // clock ticks

}  // namespace

void pause(double seconds) {
  // nearbyint rounds in the default mode: to nearest, halves to even.
  machine().waitTicks(std::int64_t(std::nearbyint(seconds * kTicksPerSecond)));
}

void sound(int hz, double ticks) {
  if (hz < kLowestTone || hz > kHighestTone)
    raiseError(kIllegalFunctionCall, "tone frequency out of range");
  // Negated so that a NaN, for which both comparisons are false, is rejected as well.
  if (!(ticks >= 0 && ticks <= kLongestTone))
    raiseError(kIllegalFunctionCall, "tone duration out of range");
  Machine& m = machine();
  Speaker& speaker = m.speaker();
  // Zero ticks stops the speaker instead of queuing; hz has to be in range even then.
  if (ticks == 0) {
    speaker.stop(m.now());
    return;
  }
  while (!speaker.queue(hz, ticks, m.now())) m.waitUntil(speaker.roomAt(m.now()));
}

void beep() {
  sound(800, 4.5);
  machine().waitTicks(8);
}

}  // namespace wv::Console
