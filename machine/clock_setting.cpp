/*
 * Checks a new date or time against the DOS rules, fills in the half that is not being set from
 * the running clock, and moves the clock by its offset. Both setters end in moveClockTo, which
 * saves the offset before the machine takes it.
 */
#include "machine/clock_setting.h"

#include <fmt/format.h>

#include "machine/machine.h"
#include "machine/machine_root.h"
#include "machine/runtime_error.h"

namespace wv {
namespace {

// Persists first, so that a refused file leaves the running clock alone too.
void moveClockTo(Machine& machine, const DateTime& when) {
  // The offset is worked out on a copy, since the real clock must not move before the save has
  // succeeded.
  Clock moved = machine.clock();
  moved.set(when);
  // Without a root folder there is no file to save to, and the change lasts only as long as the
  // machine object.
  if (!machine.settings().root.empty()) {
    try {
      saveClockOffset(machine.settings().root, moved.offset());
    } catch (const SettingsError& error) {
      raiseError(kPathFileAccessError, error.what());
    }
  }
  machine.clock().setOffset(moved.offset());
  // The settings keep the same offset as the clock, so the two do not drift apart.
  machine.settings().clockOffset = moved.offset();
}

}  // namespace

bool isValidDosDate(int year, int month, int day) {
  return year >= 1980 && year <= 2099 && isValidDate(year, month, day);
}

bool isValidDosTime(int hour, int minute, int second) {
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

void setMachineTime(Machine& machine, int hour, int minute, int second) {
  if (!isValidDosTime(hour, minute, second)) {
    raiseError(kIllegalFunctionCall,
               fmt::format("invalid time {:02}:{:02}:{:02}", hour, minute, second));
  }
  const DateTime now = machine.clock().now();
  moveClockTo(machine, {now.year, now.month, now.day, hour, minute, second});
}

void setMachineDate(Machine& machine, int year, int month, int day) {
  if (!isValidDosDate(year, month, day)) {
    raiseError(kIllegalFunctionCall,
               fmt::format("invalid date {:02}-{:02}-{:04}", month, day, year));
  }
  const DateTime now = machine.clock().now();
  moveClockTo(machine, {year, month, day, now.hour, now.minute, now.second});
}

}  // namespace wv
