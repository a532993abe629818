/*
 * Converts between calendar dates and seconds since 1970, and keeps the machine's time on top of
 * that. Two time lines exist: the steady one for ticks and waiting, which setting the date does
 * not touch, and the local one, which is host or virtual time plus the offset.
 */
#include "machine/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace wv {
namespace {

double steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::int64_t daysFromCivil(int year, int month, int day) {
  // January and February count to the year before, which puts the leap day at the end of the year.
  // 1970-01-01 becomes year 1969, day 306: era 4, doe 135080, and 584388 + 135080 - 719468 = 0.
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const unsigned yoe = unsigned(year - era * 400);
  const unsigned doy = unsigned((153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1);
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + std::int64_t(doe) - 719468;
}

DateTime dateTimeFromLocalSeconds(std::int64_t seconds) {
  std::int64_t days = seconds / 86400;
  std::int64_t rest = seconds % 86400;
  // Division truncates towards zero, so times before 1970 need a borrow: -1 becomes day -1, second
  // 86399, which is 23:59:59 on 31 December 1969.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned doe = unsigned(days - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months counted from March as 0, so 10 and 11 are January and February of the next calendar
  // year.
  const unsigned mp = (5 * doy + 2) / 153;
  DateTime result;
  result.day = int(doy - (153 * mp + 2) / 5 + 1);
  result.month = int(mp < 10 ? mp + 3 : mp - 9);
  result.year = int(std::int64_t(yoe) + era * 400 + (result.month <= 2));
  result.hour = int(rest / 3600);
  result.minute = int(rest / 60 % 60);
  result.second = int(rest % 60);
  return result;
}

std::int64_t localSecondsFrom(const DateTime& when) {
  return daysFromCivil(when.year, when.month, when.day) * 86400 + when.hour * 3600 +
         when.minute * 60 + when.second;
}

bool isValidDate(int year, int month, int day) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap);
}

Clock::Clock(bool isVirtual, std::int64_t virtualEpoch)
    : virtual_(isVirtual), virtualEpoch_(virtualEpoch) {}

Clock Clock::real() {
  return Clock(false, 0);
}

Clock Clock::virtualAt(const DateTime& start) {
  return Clock(true, localSecondsFrom(start));
}

double Clock::monotonic() const {
  return virtual_ ? virtualNow_ : steadySeconds();
}

std::int64_t Clock::ticks() const {
  // Rounding can leave the product for tickStart(n) just below n; the small addition keeps the
  // floor from giving n - 1.
  return std::int64_t(std::floor(monotonic() * kTicksPerSecond + 1e-9));
}

double Clock::hostLocalSeconds() const {
  if (virtual_) return double(virtualEpoch_) + virtualNow_;
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t whole = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&whole, &local);
  const double fraction = duration<double>(now - system_clock::from_time_t(whole)).count();
  // tm_gmtoff includes daylight saving time, so the sum counts seconds of local wall time.
  return double(whole + local.tm_gmtoff) + fraction;
}

DateTime Clock::now() const {
  return dateTimeFromLocalSeconds(std::int64_t(std::floor(hostLocalSeconds() + offset_)));
}

void Clock::set(const DateTime& when) {
  // Only whole seconds are shifted. With the host at 1000.7 and `when` at 5000 the offset is 4000,
  // and now() floors 5000.7 to 5000.
  offset_ = double(localSecondsFrom(when)) - std::floor(hostLocalSeconds());
}

void Clock::advanceTo(double monotonicSeconds) {
  if (virtual_ && monotonicSeconds > virtualNow_) virtualNow_ = monotonicSeconds;
}

}  // namespace wv
