/*
 * Checks pauses, tones and beeps against a simulated clock and speaker, measuring time in clock
 * ticks. Each test creates a ScriptedMachine first, acts through Console's static functions, which
 * take no machine argument, and then reads the machine's clock, keyboard or tone history. Tests
 * that start at another moment move the clock with advanceTo before the first call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "console/console.h"
#include "machine/runtime_error.h"
#include "tests/console/console_fixture.h"

namespace wv {
namespace {

// Accepts fractions, so a test can place the clock inside a tick, for example at 10.6.
double tickTime(double ticks) {
  return ticks / kTicksPerSecond;
}

TEST(PauseTest, WaitsWholeTicksRoundedHalfToEven) {
  struct Case {
    double seconds;
    std::int64_t ticks;
  };
  // A negative pause ends at once, like a pause of zero. Each case gets its own machine, so ticks
  // do not add up.
  const Case cases[] = {{0.1, 2}, {1, 18}, {2, 36}, {3, 55}, {5, 91}, {10, 182}, {0, 0}, {-1, 0}};
  for (const Case& c : cases) {
    ScriptedMachine m;
    Console::pause(c.seconds);
    EXPECT_EQ(m.machine().clock().ticks(), c.ticks) << c.seconds;
  }
}

TEST(PauseTest, HalfTicksGoToTheEvenNeighbour) {
  for (const auto& [ticks, expected] : {std::pair{2.5, 2}, std::pair{4.5, 4}, std::pair{5.5, 6}}) {
    // Going through seconds and back could miss the half by a rounding error, and the case would
    // then test ordinary rounding.
    const double seconds = ticks / kTicksPerSecond;
    ASSERT_EQ(seconds * kTicksPerSecond, ticks);  // an exact half on the clock's scale
    ScriptedMachine m;
    Console::pause(seconds);
    EXPECT_EQ(m.machine().clock().ticks(), expected) << ticks;
  }
}

TEST(PauseTest, CountsTickBoundariesFromMidTick) {
  ScriptedMachine m;
  // The clock has passed 10 whole ticks here. Three seconds count as 55 boundaries, so the pause
  // ends exactly at tick 65 and not at 65.6.
  m.machine().clock().advanceTo(tickTime(10.6));
  Console::pause(3);
  EXPECT_EQ(m.machine().clock().ticks(), 65);
  EXPECT_NEAR(m.machine().now(), tickTime(65), 1e-9);  // lasted 54.4 ticks
}

TEST(PauseTest, KeysTypedMeanwhileStayBuffered) {
  ScriptedMachine m("text ab");
  EXPECT_EQ(Console::readKey(), "a");
  // This key arrives before the pause and is read after it, ahead of the script's remaining b.
  m.machine().keyboard().push("x");
  Console::pause(1);
  EXPECT_EQ(Console::readKey(), "x");
  EXPECT_EQ(Console::readKey(), "b");
}

TEST(SoundTest, TonesQueueOneAfterAnotherInThirtySecondTicks) {
  ScriptedMachine m;
  // The first tone starts at the current time and each later one where its predecessor ends: 3,
  // then 3 + 2 = 5, then 5 + 0.5 = 5.5.
  m.machine().clock().advanceTo(tickTime(3));
  Console::sound(440, 2);
  Console::sound(880, 0.5);
  Console::sound(1000, 0.01);  // rounds to no step: lasts one
  const std::vector<ScheduledTone> tones = m.machine().speaker().history();
  ASSERT_EQ(tones.size(), 3u);
  EXPECT_EQ(tones[0].hz, 440);
  EXPECT_EQ(tones[0].steps, 64);
  EXPECT_NEAR(tones[0].start, tickTime(3), 1e-9);
  EXPECT_EQ(tones[1].hz, 880);
  EXPECT_EQ(tones[1].steps, 16);
  EXPECT_NEAR(tones[1].start, tickTime(5), 1e-9);
  EXPECT_EQ(tones[2].steps, 1);
  EXPECT_NEAR(tones[2].start, tickTime(5.5), 1e-9);
  EXPECT_NEAR(tones[2].end, tickTime(5.5 + 1.0 / 32), 1e-9);
  EXPECT_EQ(m.machine().now(), tickTime(3));  // queuing does not wait
}

TEST(SoundTest, ZeroDurationStopsAndEmptiesTheQueue) {
  ScriptedMachine m;
  Console::sound(440, 10);
  Console::sound(660, 10);
  m.machine().clock().advanceTo(tickTime(4));
  // Tick 4 lies inside the first tone. The call must drop both that tone and the waiting one, so
  // the next tone starts at tick 4 and not at tick 20.
  Console::sound(500, 0);
  Speaker& speaker = m.machine().speaker();
  EXPECT_EQ(speaker.pending(m.machine().now()), 0u);
  EXPECT_FALSE(speaker.frequencyAt(tickTime(5)).has_value());
  Console::sound(300, 1);
  EXPECT_NEAR(speaker.history().back().start, tickTime(4), 1e-9);
}

TEST(SoundTest, WaitsOnlyWhileTheQueueIsFull) {
  ScriptedMachine m;
  // Filling the queue takes no time. One tone more has to wait until tick 1, when the first ends,
  // and still starts only after all the one-tick tones before it.
  for (std::size_t i = 0; i < Speaker::kCapacity; ++i) Console::sound(400, 1);
  EXPECT_EQ(m.machine().now(), 0);
  Console::sound(500, 1);  // waits for the first tone to end
  EXPECT_NEAR(m.machine().now(), tickTime(1), 1e-9);
  EXPECT_NEAR(m.machine().speaker().history().back().start, tickTime(Speaker::kCapacity), 1e-9);
}

TEST(SoundTest, ArgumentsOutOfRangeAreIllegalFunctionCall) {
  ScriptedMachine m;
  struct Case {
    int hz;
    double ticks;
    bool legal;
  };
  // The last row shows that the frequency is checked even when the duration is zero and would only
  // stop the queue.
  const Case cases[] = {{37, 1, true},       {32767, 1, true}, {36, 1, false},
                        {32768, 1, false},   {440, -1, false}, {440, 65535, true},
                        {440, 65536, false}, {20, 0, false}};
  for (const Case& c : cases) {
    // Empties the queue, so tones left by earlier legal rows cannot fill it and make a later call
    // wait.
    m.machine().speaker().stop(m.machine().now());
    if (c.legal) {
      EXPECT_NO_THROW(Console::sound(c.hz, c.ticks)) << c.hz << " " << c.ticks;
    } else {
      try {
        Console::sound(c.hz, c.ticks);
        ADD_FAILURE() << c.hz << " " << c.ticks;
      } catch (const RuntimeError& error) {
        EXPECT_EQ(error.code(), kIllegalFunctionCall);
      }
    }
  }
}

TEST(SoundTest, BeepsAreEightTicksApart) {
  ScriptedMachine m;
  // A beep sounds for 4.5 ticks (4.5 × 32 = 144 steps) but holds the caller for 8, which leaves
  // 3.5 ticks of silence before the next.
  Console::beep();
  EXPECT_EQ(m.machine().clock().ticks(), 8);
  Console::beep();
  const std::vector<ScheduledTone> tones = m.machine().speaker().history();
  ASSERT_EQ(tones.size(), 2u);
  for (const ScheduledTone& tone : tones) {
    EXPECT_EQ(tone.hz, 800);
    EXPECT_EQ(tone.steps, 144);  // 4.5 ticks
  }
  EXPECT_NEAR(tones[0].start, 0, 1e-9);
  EXPECT_NEAR(tones[1].start, tickTime(8), 1e-9);
  EXPECT_LT(tones[0].end, tones[1].start);  // heard as two
  EXPECT_EQ(m.machine().clock().ticks(), 16);
}

}  // namespace
}  // namespace wv
