/*
 * Follows the ways by which the shell gives up control: the farewell on 9 or Escape, the change to
 * another drive on plus or minus, and the restart after denied access. The type of the outcome
 * tells what comes next, the end of the program, a command line to run or a reboot. Each test then
 * looks at the traces of the way there, such as the last commands, the log, the tones and the
 * screen. The last commands matter in their order, which differs between the farewell and the
 * drive keys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "console/console.h"
#include "core/home_directory.h"
#include "core/shell.h"
#include "core/shell_files.h"
#include "tests/support/shell_fixture.h"

namespace wv {
namespace {

using testing::ShellFixture;

constexpr int kConfirmPitch = 2345;

// The tones of the speaker other than the confirmation tone, as (hz, 1/32 ticks).
std::vector<std::pair<int, std::int64_t>> farewellTones(Machine& machine) {
  std::vector<std::pair<int, std::int64_t>> tones;
  for (const ScheduledTone& tone : machine.speaker().history()) {
    if (tone.hz != kConfirmPitch) tones.emplace_back(tone.hz, tone.steps);
  }
  return tones;
}

// Pixels are colour numbers, and the set keeps each number once, so its size is the count of
// different colours.
std::set<int> colorsOnScreen(Video& video) {
  return {video.pixels().begin(), video.pixels().end()};
}

class ExitKeyTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ExitKeyTest, EndsWithTonesCirclesAndTheFarewell) {
  ShellFixture shell("wait 1\n" + GetParam() + "\nwait 1");
  shell.writeInstalledDataFile();
  shell.writeLog("");
  std::int64_t ticksAtFarewell = 0;
  // The text starts with a blank in column 25, so its T is in column 26. Only the first picture
  // that shows it sets the tick.
  shell.onPresent([&](Machine& machine) {
    if (ticksAtFarewell == 0 && machine.video().cell(15, 26).ch == 'T')
      ticksAtFarewell = machine.clock().ticks();
  });
  const auto outcome = shell.run();

  ASSERT_TRUE(outcome.has_value());
  EXPECT_TRUE(std::holds_alternative<ExitProgram>(*outcome));
  EXPECT_EQ(shell.text(15, 25, 30), " Thanks for use Wivorank V6.5 ");
  EXPECT_EQ(shell.colorAt(15, 25), 15);
  EXPECT_EQ(shell.machine().clock().ticks() - ticksAtFarewell, 18) << "exitPause of 1 s";
  // 32 steps are one clock tick, so the tone of 600 Hz lasts exactly one tick and the one of 1200
  // Hz nearly two.
  EXPECT_EQ(farewellTones(shell.machine()),
            (std::vector<std::pair<int, std::int64_t>>{
                {200, 19}, {400, 26}, {600, 32}, {800, 38}, {1000, 45}, {1200, 58}}));
  // 300 circles in random colours: many colours, and the screen is mostly drawn on.
  EXPECT_GE(colorsOnScreen(shell.video()).size(), 12u);
  // Counts the pixels that are not colour 0. The bound is a tenth of the screen, 30,720 of
  // 307,200, as the circles are random and may overlap.
  const auto drawn = std::count_if(shell.video().pixels().begin(), shell.video().pixels().end(),
                                   [](std::uint8_t pixel) { return pixel != 0; });
  EXPECT_GT(drawn, 640 * 480 / 10);
  const std::vector<std::string>& commands = shell.commands();
  ASSERT_GE(commands.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(commands.end() - 3, commands.end()),
            (std::vector<std::string>{"mode con rate=32 delay=1", "smartdrv/c/q", "cd\\"}));
}

INSTANTIATE_TEST_SUITE_P(NineAndEscape, ExitKeyTest, ::testing::Values("text 9", "key Escape"));

TEST(WaysOutTest, WithoutExitTonesTheAnimationStillRuns) {
  ShellFixture shell("wait 1\ntext 9\nwait 1");
  DataSet data = ShellFixture::installedData();
  // Turns off only the farewell tones. The confirmation tone may still sound, and farewellTones
  // ignores it.
  data.settings.exitTonesOn = 0;
  shell.writeDataFile(data);
  ASSERT_TRUE(shell.run().has_value());
  EXPECT_TRUE(farewellTones(shell.machine()).empty());
  EXPECT_GE(colorsOnScreen(shell.video()).size(), 12u);
}

// The key to press, the command line expected in the outcome and the text that must end the log.
struct DriveKey {
  std::string key;
  std::string line;
  std::string logText;
};

class DriveKeyTest : public ::testing::TestWithParam<DriveKey> {};

TEST_P(DriveKeyTest, LeavesTheShellForTheDrive) {
  const DriveKey& drive = GetParam();
  ShellFixture shell("wait 1\ntext " + drive.key + "\nwait 1");
  shell.writeInstalledDataFile();
  shell.writeLog("");
  const auto outcome = shell.run();
  ASSERT_TRUE(outcome.has_value());
  // std::get throws when the outcome is of another kind, which fails the test.
  EXPECT_EQ(std::get<ExitAndRun>(*outcome).commandLine, drive.line);
  const std::string log = shell.log();
  // Compares just the tail, which leaves out the date: the text of 20 characters plus CRLF makes
  // the last 22 bytes.
  EXPECT_EQ(log.substr(log.size() - drive.logText.size() - 2), drive.logText + "\r\n");
  const std::vector<std::string>& commands = shell.commands();
  ASSERT_GE(commands.size(), 3u);
  // The key repeat is restored after the cache command here, while the farewell restores it first.
  EXPECT_EQ(std::vector<std::string>(commands.end() - 3, commands.end()),
            (std::vector<std::string>{"smartdrv/c/q", "mode con rate=32 delay=1", "cd\\"}));
  EXPECT_EQ(shell.rowText(2), std::string(80, ' ')) << "the screen is cleared";
}

INSTANTIATE_TEST_SUITE_P(PlusAndMinus, DriveKeyTest,
                         ::testing::Values(DriveKey{"+", "A:", "Laufwerk A aktiviert"},
                                           DriveKey{"-", "B:", "Laufwerk B aktiviert"}));

TEST(WaysOutTest, DeniedAccessEndsInTheRestartWithConfigurationOne) {
  ShellFixture shell("wait 1");
  shell.writeInstalledDataFile();
  shell.writeLog("");
  // Only the lines between the two markers of section 1 may reach the boot files, so the heading
  // and the markers must be missing from the results below.
  shell.write("c:\\tkv65\\autoexec.tkv",
              "Boot-Speicher\r\n*** BOOT1BEG ***\r\nREM eins\r\n*** BOOT1END ***\r\n");
  shell.write("c:\\tkv65\\config.tkv",
              "Boot-Speicher\r\n*** BOOT1BEG ***\r\nFILES=40\r\n*** BOOT1END ***\r\n");
  bool denialShown = false;
  // The message is gone by the end of the run, so the flag stays set once a picture has shown it.
  shell.onPresent([&](Machine&) {
    denialShown = denialShown || shell.text(15, 23, 34) == " Berechtigung wird nicht gegeben! ";
  });
  // Begins the run at the refusal, without going through the password gate.
  const auto outcome = shell.run([](Session& session) {
    // Where the password gate refuses: in the shell's graphics screen, the data loaded.
    enterHomeDirectory();
    Console::setGraphicsMode();
    loadData(session);
    return Step::to(denyAccess);
  });
  ASSERT_TRUE(outcome.has_value());
  EXPECT_TRUE(std::holds_alternative<RebootMachine>(*outcome));
  EXPECT_TRUE(denialShown);
  EXPECT_NE(shell.log().find("Wivorank Boot-Vorgang mit Einstellung 1"), std::string::npos);
  EXPECT_EQ(shell.read("c:\\autoexec.bat"), "REM eins\r\n");
  EXPECT_EQ(shell.read("c:\\config.sys"), "FILES=40\r\n");
  // Searched in the whole list, because its place among the commands is not part of this check.
  EXPECT_NE(std::find(shell.commands().begin(), shell.commands().end(), "mode con rate=32 delay=1"),
            shell.commands().end());
}

}  // namespace
}  // namespace wv
