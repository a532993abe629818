/*
 * Drives the boot manager from a key script to the start-up files it writes, and checks screens,
 * files, log and commands. The fixture sets up an installed machine, and its present callback
 * samples frames while the program runs, because the restart notice is wiped before a test can
 * look and blinking shows only across several frames. A test runs the script, then compares the
 * samples and the files. An empty outcome means that the script ran out while the program was
 * still going. The last test skips the menu and enters at the denied password.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "console/console.h"
#include "core/home_directory.h"
#include "core/shell.h"
#include "core/shell_files.h"
#include "setup/boot_stores.h"
#include "setup/setup.h"
#include "tests/support/shell_fixture.h"

namespace wv {
namespace {

const std::string kAutoexecBat = "@ECHO OFF\r\nPATH C:\\DOS\r\n";
const std::string kConfigSys = "FILES=30\r\n";

// An installed machine: data file, log and the stores of its start-up files.
class BootMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    shell.writeInstalledDataFile();
    // An empty log still has to exist: without one the shell first logs that it created the file,
    // and the exact comparison in the Escape test would fail.
    shell.writeLog("");
    shell.write("c:\\autoexec.bat", kAutoexecBat);
    shell.write("c:\\config.sys", kConfigSys);
    shell.write("c:\\tkv65\\autoexec.tkv",
                joinTextLines(autoexecStore(splitTextLines(kAutoexecBat), false)));
    shell.write("c:\\tkv65\\config.tkv",
                joinTextLines(configStore(splitTextLines(kConfigSys), false)));
    shell.onPresent([this](Machine& machine) { observe(machine); });
  }

  void observe(Machine& machine) {
    if (machine.video().mode() == VideoMode::Text) {
      // The notice is copied while it shows, since this screen is blank again when the run is
      // over.
      if (shell.text(10, 33, 13) == "Wivorank V6.5") {
        noticeRows = {shell.text(10, 33, 13), shell.text(14, 28, 24)};
        noticeColors = {shell.colorAt(14, 28), machine.video().cell(14, 28).bg};
      }
      return;
    }
    // Other graphics screens, such as program menu 1, are not sampled. The W stands in column 32
    // (27 plus five blanks), where its colour is read below.
    if (shell.text(26, 27, 28) != "     WAITING OF ACTION!     ") return;
    menuScreen.clear();
    // Index 0 is screen row 1. Only the latest menu frame is kept here, while times and colours
    // collect over all sampled frames.
    for (int row = 1; row <= 30; ++row) menuScreen.push_back(shell.rowText(row));
    shownTimes.push_back(shell.text(22, 20, 8));
    titleColors.insert(shell.colorAt(6, 28));
    waitingColors.insert(shell.colorAt(26, 32));
    palettes.insert(machine.video().palette0());
  }

  // Runs from program menu 1: "*" opens the boot manager, then `keys` follow.
  std::optional<ProgramOutcome> runBootMenu(const std::string& keys) {
    shell.setScript("wait 1\ntext *\nwait 1\n" + keys + "wait 60\n");
    return shell.run();
  }

  testing::ShellFixture shell;
  std::vector<std::string> menuScreen;
  std::vector<std::string> shownTimes;
  std::set<int> titleColors, waitingColors, palettes;
  std::vector<std::string> noticeRows;
  std::vector<int> noticeColors;
};

// A log line has 10 characters of date, 4 blanks, 8 of time and 6 blanks before its text, which
// therefore starts at index 28. A shorter line would make substr throw.
std::string withoutFirstZones(const std::string& log) {
  std::string lines;
  for (const std::string& line : splitTextLines(log)) lines += line.substr(28) + "\n";
  return lines;
}

TEST_F(BootMenu, ShowsTheTenConfigurationsWithABlinkingTitle) {
  runBootMenu("");
  ASSERT_EQ(menuScreen.size(), 30u);
  EXPECT_EQ(menuScreen[5].substr(25, 28), "  HAPPY BOOTING  OVERDRIVE  ");
  EXPECT_EQ(menuScreen[9].substr(15, 20), " 1 - Wivorank BOOT  ");
  EXPECT_EQ(menuScreen[9].substr(43, 20), " 6 - Bootsystem 6   ");
  EXPECT_EQ(menuScreen[17].substr(15, 20), " 5 - Bootsystem 5   ");
  EXPECT_EQ(menuScreen[17].substr(43, 20), " 0 - Wivorank HELP  ");
  // The literal is split after \x81 because a hex escape swallows the hex digits that follow it,
  // and the c of "cken" is one.
  EXPECT_EQ(menuScreen[23].substr(3, 74),
            "               F\x81r einen Abbruch dr\x81"
            "cken Sie die Taste ESC!               ");
  // The clock keeps running while the menu waits.
  ASSERT_GE(shownTimes.size(), 2u);
  // Times of the fixed form HH:MM:SS sort as text in the order of the clock.
  EXPECT_GE(shownTimes.front(), "08:05:09");
  EXPECT_LT(shownTimes.front(), shownTimes.back());
  EXPECT_EQ(shownTimes.back(), shell.text(22, 20, 8));
  EXPECT_EQ(shownTimes.back().substr(0, 3), "08:");
  EXPECT_EQ(menuScreen[21].substr(57, 10), "31-01-1995");
  EXPECT_EQ(titleColors, (std::set<int>{13, 4}));
  EXPECT_EQ(waitingColors, (std::set<int>{1, 9}));
  EXPECT_EQ(palettes, std::set<int>{0});
}

TEST_F(BootMenu, AChosenConfigurationIsComposedAndTheMachineRestarts) {
  // The a, F1 and Enter must choose nothing; the 3 alone ends the menu.
  const auto outcome = runBootMenu("text a\nkey F1\nkey Enter\ntext 3\n");
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(std::holds_alternative<RebootMachine>(*outcome));
  EXPECT_EQ(shell.read("c:\\autoexec.bat"),
            "@ECHO OFF\r\nPATH C:\\DOS\r\nPATH C:\\TKV65;%PATH%\r\n");
  EXPECT_EQ(shell.read("c:\\config.sys"), kConfigSys);
  EXPECT_EQ(noticeRows, (std::vector<std::string>{"Wivorank V6.5", "Bootet mit Einstellung 3"}));
  EXPECT_EQ(noticeColors, (std::vector<int>{0, 7}));
  EXPECT_TRUE(
      withoutFirstZones(shell.log()).ends_with("Wivorank Boot-Vorgang mit Einstellung 3\n"));
  const auto& commands = shell.commands();
  // Stops the test before size() - 2, which is unsigned, can wrap around.
  ASSERT_GE(commands.size(), 2u);
  EXPECT_EQ(commands[commands.size() - 2], "smartdrv/c/q");
  EXPECT_EQ(commands.back(), "mode con rate=32 delay=1");
  EXPECT_EQ(shell.video().mode(), VideoMode::Text);
  EXPECT_EQ(shell.rowText(10), std::string(80, ' '));
}

TEST_F(BootMenu, KeyZeroBootsTheStandardConfiguration) {
  ASSERT_TRUE(runBootMenu("text 0\n"));
  EXPECT_TRUE(shell.read("c:\\autoexec.bat").starts_with("@ECHO OFF\r\nPROMPT Wivorank $P$G\r\n"));
  EXPECT_TRUE(shell.read("c:\\config.sys").starts_with("LASTDRIVE=G\r\n"));
  EXPECT_TRUE(
      withoutFirstZones(shell.log()).ends_with("Wivorank Boot-Vorgang mit Einstellung 0\n"));
}

TEST_F(BootMenu, EscapeRestartsTheShellAndTouchesNoFile) {
  const std::string storeBefore = shell.read("c:\\tkv65\\autoexec.tkv");
  EXPECT_FALSE(runBootMenu("key Escape\n"));  // back in program menu 1 when the script ends
  EXPECT_EQ(shell.read("c:\\autoexec.bat"), kAutoexecBat);
  EXPECT_EQ(shell.read("c:\\config.sys"), kConfigSys);
  EXPECT_EQ(shell.read("c:\\tkv65\\autoexec.tkv"), storeBefore);
  EXPECT_EQ(shell.text(2, 29, 22), "HYPER - START - SYSTEM");
  // The warm restart wrote its start line a second time.
  EXPECT_EQ(withoutFirstZones(shell.log()),
            "Aktivierung von Wivorank V6.5 oder Boot-Vorgang\n"
            "Aktivierung von Wivorank V6.5 oder Boot-Vorgang\n");
}

TEST_F(BootMenu, AMissingStoreEndsInTheErrorScreenWithTheStartupFilesKept) {
  // Only the store of CONFIG.SYS is gone, so AUTOEXEC.BAT could still be composed. That it keeps
  // its old text shows that a failure on one store must not leave the other file replaced.
  std::filesystem::remove(shell.hostPath("c:\\tkv65\\config.tkv"));
  const auto outcome = runBootMenu("text 1\n");
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(std::holds_alternative<ExitProgram>(*outcome));
  EXPECT_EQ(shell.read("c:\\autoexec.bat"), kAutoexecBat);
  EXPECT_EQ(shell.read("c:\\config.sys"), kConfigSys);
  EXPECT_NE(shell.log().find("Fehlermeldung wegen -> Code:  53 "), std::string::npos)
      << shell.log();
}

// A wrong password ends in configuration 1 and the restart.
TEST_F(BootMenu, DeniedAccessBootsConfigurationOne) {
  // No key is needed, as denyAccess is called directly once the data is loaded and chooses the
  // configuration itself.
  shell.setScript("wait 60\n");
  const auto outcome = shell.run([](Session& session) {
    enterHomeDirectory();
    Console::setGraphicsMode();
    loadData(session);
    return denyAccess(session);
  });
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(std::holds_alternative<RebootMachine>(*outcome));
  EXPECT_TRUE(shell.read("c:\\autoexec.bat").ends_with("CD\\\r\nCD\\TKV65\r\nWIVORANK\r\n"));
  EXPECT_TRUE(
      withoutFirstZones(shell.log()).ends_with("Wivorank Boot-Vorgang mit Einstellung 1\n"));
}

}  // namespace
}  // namespace wv
