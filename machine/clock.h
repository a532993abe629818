#pragma once

#include <cstdint>

namespace wv {

inline constexpr double kTicksPerSecond = 18.2065;

// A calendar date and time of day on the machine's clock.
struct DateTime {
  int year = 1980, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  bool operator==(const DateTime&) const = default;
};

// The machine's clock: the host's clock plus an offset, or a virtual clock for tests that
// jumps ahead whenever the program waits, so pauses cost no real time.
class Clock {
 public:
  static Clock real();
  static Clock virtualAt(const DateTime& start);

  bool isVirtual() const { return virtual_; }

  // Seconds on a steady time line (virtual: since the clock was made).
  double monotonic() const;
  // The timer tick counter: whole ticks on the steady time line.
  std::int64_t ticks() const;
  // Seconds on the steady time line at which the tick counter reaches `tick`.
  static double tickStart(std::int64_t tick) { return double(tick) / kTicksPerSecond; }

  // Local date and time as the machine sees it (host local time plus the offset).
  DateTime now() const;
  // Seconds added to the host's time; the host clock itself is never touched.
  double offset() const { return offset_; }
  void setOffset(double seconds) { offset_ = seconds; }
  // Moves the machine's clock so that it reads `when` now.
  void set(const DateTime& when);

  // Virtual clock: jumps ahead to `monotonicSeconds` (never back). Real clock: nothing.
  void advanceTo(double monotonicSeconds);

 private:
  Clock(bool isVirtual, std::int64_t virtualEpoch);
  double hostLocalSeconds() const;

  bool virtual_;
  double offset_ = 0;
  double virtualNow_ = 0;
  std::int64_t virtualEpoch_;  // local seconds since 1970 at virtual time 0
};

// Days-from-civil helpers, shared by the clock and the date checks.
std::int64_t daysFromCivil(int year, int month, int day);
DateTime dateTimeFromLocalSeconds(std::int64_t seconds);
std::int64_t localSecondsFrom(const DateTime& when);
bool isValidDate(int year, int month, int day);

}  // namespace wv
