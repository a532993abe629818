/*
 * Covers running a command line and reading date and time, both against the simulated machine
 * instead of the real system.
 */
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/system.h"
#include "tests/console/console_fixture.h"

namespace wv {
namespace {

TEST(SystemTest, WithoutAnInterpreterEveryCommandIsUnknown) {
  ScriptedMachine m;
  Console::locate(5, 1);
  System::runCommand("smartdrv/c/q");
  EXPECT_EQ(m.text(5, 1, 36), "Befehl oder Dateiname nicht gefunden");
  EXPECT_EQ(m.video().cursorRow, 6);
  EXPECT_EQ(m.video().cursorCol, 1);
}

TEST(SystemTest, InstalledInterpreterRunsTheLine) {
  ScriptedMachine m;
  std::vector<std::string> lines;
  // Stands in for an interpreter and records the lines it is handed.
  m.machine().setCommandRunner([&](const std::string& line) { lines.push_back(line); });
  System::runCommand("mode con rate=1 delay=4");
  EXPECT_EQ(lines, std::vector<std::string>{"mode con rate=1 delay=4"});
  // With a runner installed, no "not found" message is printed.
  EXPECT_EQ(m.video().cell(1, 1).ch, ' ');
}

TEST(SystemTest, DateAndTimeFromTheMachineClock) {
  ScriptedMachine m("", {1995, 1, 31, 23, 59, 58});
  EXPECT_EQ(System::dateText(), "01-31-1995");
  EXPECT_EQ(System::timeText(), "23:59:58");
  // 2.5 seconds after 23:59:58 is half a second past midnight: the fraction is dropped, and the
  // date moves on from January 31 to February 1.
  m.machine().clock().advanceTo(2.5);
  EXPECT_EQ(System::dateText(), "02-01-1995");
  EXPECT_EQ(System::timeText(), "00:00:00");
  m.machine().clock().set({2005, 7, 4, 8, 5, 9});
  EXPECT_EQ(System::dateText(), "07-04-2005");
  EXPECT_EQ(System::timeText(), "08:05:09");
}

}  // namespace
}  // namespace wv
