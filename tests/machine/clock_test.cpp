/*
 * Checks the clock's ticks, its settable date and time, and the calendar arithmetic beneath them.
 * The virtual clock moves only when advanced, which makes the results exact.
 */
#include "machine/clock.h"

#include <gtest/gtest.h>

namespace wv {
namespace {

TEST(ClockTest, VirtualClockStartsAtItsDateAndJumpsAhead) {
  Clock clock = Clock::virtualAt({1995, 1, 31, 8, 5, 9});
  EXPECT_EQ(clock.now(), (DateTime{1995, 1, 31, 8, 5, 9}));
  EXPECT_EQ(clock.ticks(), 0);
  // At about 18.2 ticks a second, tick 55 starts some 3.02 seconds in, so 8:05:09 becomes 8:05:12.
  clock.advanceTo(Clock::tickStart(55));
  EXPECT_EQ(clock.ticks(), 55);
  EXPECT_EQ(clock.now(), (DateTime{1995, 1, 31, 8, 5, 12}));
  clock.advanceTo(1.0);  // never back
  EXPECT_EQ(clock.ticks(), 55);
}

TEST(ClockTest, SettingTheTimeMovesOnlyTheOffset) {
  Clock clock = Clock::virtualAt({1995, 1, 31, 23, 59, 59});
  clock.set({2000, 2, 29, 12, 0, 0});
  EXPECT_EQ(clock.now(), (DateTime{2000, 2, 29, 12, 0, 0}));
  clock.advanceTo(1.0);
  EXPECT_EQ(clock.now(), (DateTime{2000, 2, 29, 12, 0, 1}));
}

TEST(ClockTest, CalendarRules) {
  EXPECT_TRUE(isValidDate(2000, 2, 29));
  // Century years are leap years only when divisible by 400.
  EXPECT_FALSE(isValidDate(1900, 2, 29));
  EXPECT_FALSE(isValidDate(1995, 4, 31));
  EXPECT_FALSE(isValidDate(1995, 13, 1));
  EXPECT_EQ(dateTimeFromLocalSeconds(localSecondsFrom({2099, 12, 31, 23, 59, 59})),
            (DateTime{2099, 12, 31, 23, 59, 59}));
}

}  // namespace
}  // namespace wv
