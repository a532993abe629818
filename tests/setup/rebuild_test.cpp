/*
 * Runs the installation on a simulated machine, from the confirmation to the closing screen or the
 * failure notice. The fixture supplies the user's start-up files, and its present callback records
 * the confirmation, the progress texts and the closing screen as they pass. Some tests start the
 * whole shell, which begins to install when it finds no data file; others call rebuild directly.
 * The expected files come from the same builders that have their own golden tests, so the checks
 * here are about which files are written, with which arguments, and what remains after a refusal
 * or an error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/data_file.h"
#include "setup/boot_stores.h"
#include "setup/installation_files.h"
#include "setup/setup.h"
#include "tests/setup/dos_text.h"
#include "tests/support/shell_fixture.h"

namespace wv {
namespace {

using testing::dosText;

// The last line has no line end on purpose: the lines added for configuration 1 must still start
// on a line of their own.
const std::string kAutoexecBat = "@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\DOS";
const std::string kConfigSys = "FILES=30\r\nBUFFERS=20\r\n";

// Text of blanks only becomes empty: find_last_not_of returns npos, npos + 1 wraps to 0, and the
// first erase removes everything. The second erase then has nothing left to remove.
std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

class Rebuild : public ::testing::Test {
 protected:
  void SetUp() override {
    shell.write("c:\\autoexec.bat", kAutoexecBat);
    shell.write("c:\\config.sys", kConfigSys);
    // Every row of the screen each time the closing screen's last line is shown.
    shell.onPresent([this](Machine& machine) {
      // The mode is tested first, so that the text positions are compared only on a graphics
      // screen. As the last line of the closing screen is the trigger, the rows above it are
      // already drawn when they are copied.
      if (machine.video().mode() == VideoMode::Graphics &&
          shell.text(18, 29, 22) == "Weiter mit Taste ESC !") {
        closingScreen.clear();
        for (int row = 1; row <= 30; ++row) closingScreen.push_back(shell.rowText(row));
        closingColors = {shell.colorAt(11, 16), shell.colorAt(13, 19), shell.colorAt(18, 29)};
      }
      if (shell.text(12, 27, 25) == "Wivorank V6.5 Neuaufbau !") confirmationShown = true;
      if (machine.video().mode() == VideoMode::Graphics) {
        const std::string row = trimmed(shell.rowText(20));
        // Many frames show the same text, so a row is added only when it differs from the one
        // before. Blank rows are skipped and do not separate two equal texts.
        if (!row.empty() && (progressRows.empty() || progressRows.back() != row)) {
          progressRows.push_back(row);
        }
      }
    });
  }

  // Returns the last `count` commands, oldest first. The min keeps the start iterator inside the
  // list when fewer commands were run.
  std::vector<std::string> commandsAfter(std::size_t count) {
    const auto& all = shell.commands();
    return {all.end() - std::ptrdiff_t(std::min(count, all.size())), all.end()};
  }

  std::string homeFile(std::string_view name) {
    return shell.read("c:\\tkv65\\" + std::string(name));
  }

  testing::ShellFixture shell;
  std::vector<std::string> closingScreen;
  std::vector<int> closingColors;
  bool confirmationShown = false;
  std::vector<std::string> progressRows;  // row 20 as it changes
};

TEST_F(Rebuild, AFirstRunInstallsTheShellAndLeavesThroughTheExitSequence) {
  // The j confirms, Escape leaves the closing screen, and the long wait gives the exit sequence
  // time to end the program. If the script ran out earlier, there would be no outcome.
  shell.setScript("wait 1\ntext j\nwait 1\nkey Escape\nwait 60\n");
  const auto outcome = shell.run();
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(std::holds_alternative<ExitProgram>(*outcome));
  EXPECT_TRUE(confirmationShown);
  // The order of the texts is also the order of the work: data file, batch files, then the system
  // data. The literals are split after \x81 because the b and the d that follow would be read as
  // further hex digits.
  EXPECT_EQ(progressRows, (std::vector<std::string>{"Alle bisherigen Wivorank-Daten werden \x81"
                                                    "berschrieben!",
                                                    "Wivorank wird neu installiert !",
                                                    "Schreibe Men\x81"
                                                    "datei",
                                                    "Schreibe END. BAT", "Schreibe X. BAT",
                                                    "Schreibe Y. BAT", "Schreibe SYSTEMDATEN"}));

  EXPECT_EQ(homeFile("wivorank.ini"), joinTextLines(defaultDataFile(6)));
  EXPECT_EQ(parseDataFile(homeFile("wivorank.ini")).addresses[0].name, "Ansgar Velmont");
  EXPECT_EQ(homeFile("end.bat"), joinTextLines(endBat()));
  EXPECT_EQ(homeFile("x.bat"), joinTextLines(xBat()));
  EXPECT_EQ(homeFile("y.bat"), joinTextLines(yBat()));
  EXPECT_EQ(homeFile("autoexec.tkv"),
            joinTextLines(autoexecStore(splitTextLines(kAutoexecBat), false)));
  EXPECT_EQ(homeFile("config.tkv"), joinTextLines(configStore(splitTextLines(kConfigSys), false)));
  // Configuration 1: the old file and the six lines that start the shell.
  EXPECT_EQ(shell.read("c:\\autoexec.bat"),
            dosText("@ECHO OFF\nPROMPT $P$G\nPATH C:\\DOS\n"
                    "REM *** Eingefügt von Wivorank V6.5 ***\n"
                    "REM *** Der Pfad ist sehr wichtig für ordnungsgemäße Funktion ! ***\n"
                    "PATH C:\\TKV65;%PATH%\nCD\\\nCD\\TKV65\nWIVORANK\n"));
  // Configuration 1 adds nothing to CONFIG.SYS, so the composed file equals the old one byte for
  // byte.
  EXPECT_EQ(shell.read("c:\\config.sys"), kConfigSys);
  // Installing does not create a log. The declined rebuild below, where a log exists, does get its
  // line.
  EXPECT_FALSE(shell.exists("c:\\tkv65\\wivorank.log"));

  ASSERT_EQ(closingScreen.size(), 30u);
  EXPECT_EQ(trimmed(closingScreen[10]), "Neuaufbau der Wivorank V6.5 ist abgeschlossen !");
  EXPECT_EQ(trimmed(closingScreen[12]), "Um alle Systemvoraussetzungen zu erf\x81llen,");
  EXPECT_EQ(trimmed(closingScreen[14]), "ist ein BOOT-Vorgang (Reset) auszuf\x81hren !");
  EXPECT_EQ(closingColors, (std::vector<int>{12, 14, 10}));
  // After Escape: the closing commands, then the exit sequence's own.
  EXPECT_EQ(commandsAfter(5),
            (std::vector<std::string>{"smartdrv/c/q", "c:", "cd\\", "smartdrv/c/q", "cd\\"}));
}

TEST_F(Rebuild, OtherKeysAreIgnoredAndALowerCaseJConfirms) {
  // With x, Enter and 1 the question must stay open; had one of them counted as a refusal, no data
  // file would be written.
  shell.setScript("wait 1\ntext x\nkey Enter\ntext 1\ntext j\nwait 1\nkey Escape\nwait 60\n");
  const auto outcome = shell.run(rebuild);
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(shell.exists("c:\\tkv65\\wivorank.ini"));
}

TEST_F(Rebuild, TheClosingScreenWaitsForEscape) {
  // Neither n nor Enter may leave the closing screen. The stores must be there already, since the
  // files are written before this screen appears and not after Escape.
  shell.setScript("wait 1\ntext j\ntext n\nkey Enter\n");
  EXPECT_FALSE(shell.run(rebuild));  // the script ran out on the closing screen
  EXPECT_EQ(closingScreen.size(), 30u);
  EXPECT_TRUE(shell.exists("c:\\tkv65\\config.tkv"));
}

class RebuildDeclined : public Rebuild, public ::testing::WithParamInterface<const char*> {};

// Runs once with n and once with Escape. The stores and END.BAT must not even exist afterwards, so
// no file may be written before the question is answered, apart from the line in the log.
TEST_P(RebuildDeclined, LeavesEveryFileUntouchedButTheLogLine) {
  shell.writeInstalledDataFile();
  const std::string dataFile = homeFile("wivorank.ini");
  shell.writeLog("");
  shell.setScript(GetParam());
  const auto outcome = shell.run(rebuild);
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(std::holds_alternative<ExitProgram>(*outcome));
  EXPECT_EQ(homeFile("wivorank.ini"), dataFile);
  EXPECT_EQ(shell.read("c:\\autoexec.bat"), kAutoexecBat);
  EXPECT_EQ(shell.read("c:\\config.sys"), kConfigSys);
  EXPECT_FALSE(shell.exists("c:\\tkv65\\autoexec.tkv"));
  EXPECT_FALSE(shell.exists("c:\\tkv65\\end.bat"));
  // Date and time can be compared exactly because they come from the simulated machine's clock.
  EXPECT_EQ(shell.log(), "31-01-1995    08:05:09      Neuaufbau von Wivorank V6.5\r\n");
  EXPECT_NE(std::find(shell.commands().begin(), shell.commands().end(), "mode con rate=32 delay=1"),
            shell.commands().end());
}

INSTANTIATE_TEST_SUITE_P(Keys, RebuildDeclined,
                         ::testing::Values("wait 1\ntext n\nwait 60\n",
                                           "wait 1\nkey Escape\nwait 60\n"));

TEST_F(Rebuild, BelowVersionFiveTheMenusHoldPlainLetters) {
  // 4.01 is rounded to 4, which is below five, so the data file must equal defaultDataFile(4).
  shell.machine().settings().dosVersion = "4.01";
  shell.setScript("wait 1\ntext j\nwait 1\nkey Escape\nwait 60\n");
  ASSERT_TRUE(shell.run());
  EXPECT_EQ(homeFile("wivorank.ini"), joinTextLines(defaultDataFile(4)));
  EXPECT_TRUE(homeFile("wivorank.ini").starts_with("A,B,C,D,E,F,G,"));
}

TEST_F(Rebuild, WithWindowsTheStandardConfigurationUsesIt) {
  // The Windows directory with its WIN.INI is the only difference from the first run above, and it
  // must turn the builders' second argument to true. The effect lies in section BOOT0 of the
  // stores; the active files still come from configuration 1.
  std::filesystem::create_directory(shell.root() / "drives" / "c" / "windows");
  shell.write("c:\\windows\\win.ini", "[windows]\r\n");
  shell.setScript("wait 1\ntext j\nwait 1\nkey Escape\nwait 60\n");
  ASSERT_TRUE(shell.run());
  EXPECT_EQ(homeFile("autoexec.tkv"),
            joinTextLines(autoexecStore(splitTextLines(kAutoexecBat), true)));
  EXPECT_EQ(homeFile("config.tkv"), joinTextLines(configStore(splitTextLines(kConfigSys), true)));
  EXPECT_NE(homeFile("config.tkv").find("STACKS=9,256\r\n"), std::string::npos);
}

TEST_F(Rebuild, ReplacesOldStoresInsteadOfExtendingThem) {
  // The old store holds a begin marker for BOOT1. If the new text were appended, composing
  // configuration 1 would start at this old marker and copy ALT into AUTOEXEC.BAT.
  shell.write("c:\\tkv65\\autoexec.tkv", "ALT\r\n*** BOOT1BEG ***\r\nALT\r\n");
  shell.write("c:\\tkv65\\config.tkv", "ALT\r\n");
  shell.setScript("wait 1\ntext j\nwait 1\nkey Escape\nwait 60\n");
  ASSERT_TRUE(shell.run(rebuild));
  EXPECT_EQ(homeFile("autoexec.tkv"),
            joinTextLines(autoexecStore(splitTextLines(kAutoexecBat), false)));
  EXPECT_EQ(homeFile("config.tkv"), joinTextLines(configStore(splitTextLines(kConfigSys), false)));
}

// The failure notice: 17 rows in white on black in the 320 x 200 mode, ten seconds, the end.
class RebuildFailure : public Rebuild {
 protected:
  // Has to return void because ASSERT_TRUE leaves the function with a plain return. That ends only
  // this helper: the calling test goes on with its own checks.
  void expectFailureNotice(const std::optional<ProgramOutcome>& outcome, double startedAt) {
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(std::holds_alternative<ExitProgram>(*outcome));
    EXPECT_EQ(shell.video().mode(), VideoMode::LowResolution);
    const std::vector<std::string> rows = {"",
                                           "INFO",
                                           "====",
                                           "",
                                           "Leider kann auf Ihrem Computer",
                                           "",
                                           "WIVORANK V6.5 nicht laufen!",
                                           "",
                                           "Telefonnummer des Programmautors",
                                           "",
                                           std::string(kAuthorContact),
                                           "",
                                           "Wahrscheinlich ist ihre Grafikkarte",
                                           "",
                                           "f\x81r SCREEN 12 (Farbe) nicht geeignet!",
                                           "",
                                           "Anzeige verschwindet nach 10 Sekunden!"};
    // Goes through all 25 text rows, so that leftovers of the installation below row 17 would be
    // noticed as well.
    for (int row = 1; row <= 25; ++row) {
      const std::string expected = row <= 17 ? rows[row - 1] : "";
      EXPECT_EQ(trimmed(shell.rowText(row)), expected) << "row " << row;
    }
    EXPECT_EQ(shell.colorAt(2, 1), 15);
    EXPECT_EQ(shell.video().palette0(), 0);
    EXPECT_EQ(shell.commands().back(), "smartdrv/c/q");
    EXPECT_TRUE(shell.machine().speaker().history().empty());
    // Counted from before the run, so the time spent ahead of the notice is included and ten
    // seconds is a lower bound.
    EXPECT_GE(shell.machine().now() - startedAt, 10.0);
  }
};

TEST_F(RebuildFailure, AMissingConfigSysEndsInTheFailureNotice) {
  // The error comes after the data file and the batch files, when the start-up files are needed.
  // AUTOEXEC.BAT is present, yet its store must not appear either, so CONFIG.SYS has to be found
  // missing before the first store is written.
  std::filesystem::remove(shell.hostPath("c:\\config.sys"));
  shell.setScript("wait 1\ntext j\nwait 60\n");
  const double startedAt = shell.machine().now();
  const auto outcome = shell.run();
  expectFailureNotice(outcome, startedAt);
  // What was written before the error stays; the start-up files and stores are not touched.
  EXPECT_TRUE(shell.exists("c:\\tkv65\\wivorank.ini"));
  EXPECT_TRUE(shell.exists("c:\\tkv65\\y.bat"));
  EXPECT_FALSE(shell.exists("c:\\tkv65\\autoexec.tkv"));
  EXPECT_EQ(shell.read("c:\\autoexec.bat"), kAutoexecBat);
}

TEST_F(RebuildFailure, AMissingInstallationDirectoryEndsInTheFailureNotice) {
  // Here the first file already has nowhere to go. The installation must neither create the
  // directory itself nor go on to the start-up files, and the script has no Escape because the
  // closing screen is not reached.
  std::filesystem::remove_all(shell.root() / "drives" / "c" / "tkv65");
  shell.setScript("wait 1\ntext j\nwait 60\n");
  const double startedAt = shell.machine().now();
  const auto outcome = shell.run();
  expectFailureNotice(outcome, startedAt);
  EXPECT_FALSE(std::filesystem::exists(shell.root() / "drives" / "c" / "tkv65"));
  EXPECT_EQ(shell.read("c:\\autoexec.bat"), kAutoexecBat);
}

}  // namespace
}  // namespace wv
