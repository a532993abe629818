/*
 * Checks the random numbers for range, even spread and dependence on the simulated clock. The
 * generator is static, so each test seeds it from a ScriptedMachine before drawing values.
 */
#include "console/random.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/console/console_fixture.h"

namespace wv {
namespace {

std::vector<double> firstValues(int count) {
  std::vector<double> values;
  for (int n = 0; n < count; ++n) values.push_back(Random::next());
  return values;
}

// Each call builds a new machine whose clock starts at the given time, so equal results come from
// the seed alone.
std::vector<double> seededAt(const DateTime& start) {
  ScriptedMachine m({}, start);
  Random::seedFromClock();
  return firstValues(5);
}

TEST(RandomTest, ValuesAreUniformInTheHalfOpenUnitInterval) {
  ScriptedMachine m;
  Random::seedFromClock();
  constexpr int kCount = 100000;
  int buckets[10] = {};
  for (double value : firstValues(kCount)) {
    // Guards the array below as well: a value of 1.0 would index bucket 10, past the end.
    ASSERT_GE(value, 0.0);
    ASSERT_LT(value, 1.0);
    ++buckets[int(value * 10)];
  }
  for (int count : buckets) EXPECT_NEAR(count, kCount / 10, kCount / 100);
}

TEST(RandomTest, TheSeedComesFromTheTimeOfDay) {
  const DateTime morning{1995, 1, 31, 8, 0, 0};
  const DateTime aSecondLater{1995, 1, 31, 8, 0, 1};
  const DateTime nextDay{1995, 2, 1, 8, 0, 0};
  EXPECT_EQ(seededAt(morning), seededAt(morning));
  EXPECT_NE(seededAt(morning), seededAt(aSecondLater));
  EXPECT_EQ(seededAt(morning), seededAt(nextDay));  // the same time of day
}

TEST(RandomTest, ReseedingStartsTheSequenceAgain) {
  ScriptedMachine m;
  Random::seedFromClock();
  const std::vector<double> first = firstValues(3);
  // The scripted clock still shows the same time, hence the same seed.
  Random::seedFromClock();
  EXPECT_EQ(firstValues(3), first);
}

}  // namespace
}  // namespace wv
