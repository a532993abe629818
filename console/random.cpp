#include "console/random.h"

#include <cstdint>
#include <random>

#include "console/machine_bound.h"

namespace wv {
namespace {

struct RandomState {
  std::mt19937_64 generator;
};

}  // namespace

void Random::seedFromClock() {
  const Clock& clock = machine().clock();
  const DateTime now = clock.now();
  const std::int64_t secondOfDay = now.hour * 3600 + now.minute * 60 + now.second;
  // The tick counter tells apart seeds taken within the same second.
  const auto ticks = std::uint64_t(clock.ticks());
  std::seed_seq seed{std::uint32_t(secondOfDay), std::uint32_t(ticks), std::uint32_t(ticks >> 32)};
  stateOfBoundMachine<RandomState>().generator.seed(seed);
}

double Random::next() {
  // The top 53 bits make a double that is never 1.
  return double(stateOfBoundMachine<RandomState>().generator() >> 11) * 0x1.0p-53;
}

}  // namespace wv
