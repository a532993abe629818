/*
 * Checks setting the date and time of the machine under DOS rules. A setter moves the clock's
 * offset and stores the same offset in machine.toml, so the clock, the settings in memory and the
 * file agree. When a value is refused or the file cannot be updated, a RuntimeError is thrown and
 * the offset stays as it was.
 */
#include "machine/clock_setting.h"

#include <gtest/gtest.h>

#include "machine/runtime_error.h"
#include "tests/machine/interpreter_fixture.h"
#include "tests/support/error_code_of.h"

namespace wv::testing {
namespace {

TEST(ClockSettingTest, DosRulesForDatesAndTimes) {
  struct Date {
    int year, month, day;
    bool valid;
  };
  // DOS dates run from 1980 to 2099, so the first four cases sit on both sides of each limit. 1996
  // and 2000 are leap years and 1995 is not.
  for (const Date& d : {Date{1980, 1, 1, true}, Date{2099, 12, 31, true}, Date{1979, 12, 31, false},
                        Date{2100, 1, 1, false}, Date{1996, 2, 29, true}, Date{1995, 2, 29, false},
                        Date{2000, 2, 29, true}, Date{1995, 4, 31, false}, Date{1995, 13, 1, false},
                        Date{1995, 0, 1, false}, Date{1995, 1, 0, false}}) {
    EXPECT_EQ(isValidDosDate(d.year, d.month, d.day), d.valid)
        << d.year << "-" << d.month << "-" << d.day;
  }
  struct Time {
    int hour, minute, second;
    bool valid;
  };
  for (const Time& t : {Time{0, 0, 0, true}, Time{23, 59, 59, true}, Time{24, 0, 0, false},
                        Time{12, 60, 0, false}, Time{12, 0, 60, false}, Time{-1, 0, 0, false}}) {
    EXPECT_EQ(isValidDosTime(t.hour, t.minute, t.second), t.valid) << t.hour << ":" << t.minute;
  }
}

TEST(ClockSettingTest, SettingMovesTheOffsetAndKeepsItInMachineToml) {
  InterpreterFixture m;
  Machine& machine = m.machine();
  // Each setter keeps the other half: the date stays 31 January 1995 here, and 12:15 survives the
  // new date below.
  setMachineTime(machine, 12, 15, 0);
  EXPECT_EQ(machine.clock().now(), (DateTime{1995, 1, 31, 12, 15, 0}));
  setMachineDate(machine, 2002, 6, 15);
  EXPECT_EQ(machine.clock().now(), (DateTime{2002, 6, 15, 12, 15, 0}));
  EXPECT_EQ(machine.settings().clockOffset, machine.clock().offset());
  // Loading the settings afresh proves that the offset reached the file, not just memory.
  EXPECT_DOUBLE_EQ(loadMachineSettings(m.root()).clockOffset, machine.clock().offset());
}

TEST(ClockSettingTest, RefusedValuesAreErrorFiveAndChangeNothing) {
  InterpreterFixture m;
  Machine& machine = m.machine();
  EXPECT_EQ(errorCodeOf([&] { setMachineTime(machine, 25, 0, 0); }), kIllegalFunctionCall);
  EXPECT_EQ(errorCodeOf([&] { setMachineDate(machine, 1995, 13, 1); }), kIllegalFunctionCall);
  // A real calendar date, refused only because it lies before 1980.
  EXPECT_EQ(errorCodeOf([&] { setMachineDate(machine, 1905, 1, 1); }), kIllegalFunctionCall);
  EXPECT_EQ(machine.clock().offset(), 0);
  EXPECT_EQ(loadMachineSettings(m.root()).clockOffset, 0);
}

TEST(ClockSettingTest, AMachineTomlThatCannotTakeTheOffsetLeavesTheClock) {
  InterpreterFixture m;
  Machine& machine = m.machine();
  // A key without a value is not valid TOML, so the file cannot be read and then rewritten with
  // the offset.
  writeBytes(machineTomlOf(m.root()), "printer = \n");
  try {
    setMachineTime(machine, 9, 0, 0);
    // Reached only if the setter did not throw.
    FAIL() << "a broken machine.toml was written over";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), kPathFileAccessError);
    EXPECT_NE(std::string(error.what()).find("machine.toml"), std::string::npos) << error.what();
  }
  // The clock may not run ahead of what could be saved, and the user's broken file must stay byte
  // for byte.
  EXPECT_EQ(machine.clock().offset(), 0);
  EXPECT_EQ(readBytes(machineTomlOf(m.root())), "printer = \n");
}

}  // namespace
}  // namespace wv::testing
