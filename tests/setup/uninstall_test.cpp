/*
 * Drives the shell's uninstall with scripted keys and compares files, screens, commands and the
 * outcome afterwards. Each test first calls install(), which runs the shell once to get an
 * installed state, then sets a new script and runs the shell again. During the runs observe()
 * looks at every presented picture and keeps colours and texts of screens that may be gone when
 * run() returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "machine/command_interpreter.h"
#include "setup/boot_stores.h"
#include "setup/setup.h"
#include "tests/support/shell_fixture.h"

namespace wv {
namespace {

namespace fs = std::filesystem;

// The last line has no line end on purpose. The file is restored from stored lines, so it comes
// back with CR LF added, while config.sys, which ends in CR LF, comes back byte for byte.
const std::string kAutoexecBat = "@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\DOS";
const std::string kConfigSys = "FILES=30\r\nBUFFERS=20\r\n";
constexpr std::string_view kPasswordFile = "c:\\dos\\wivorank.id";
// From program menu 1 to menu 3, then the uninstall key.
constexpr std::string_view kToUninstall = "wait 1\nkey Space\nwait 1\nkey Space\nwait 1\ntext @\n";

class Uninstall : public ::testing::Test {
 protected:
  void SetUp() override {
    shell.write("c:\\autoexec.bat", kAutoexecBat);
    shell.write("c:\\config.sys", kConfigSys);
    shell.onPresent([this](Machine&) { observe(); });
  }

  // The state of an installed shell, as the rebuild leaves it.
  void install() {
    shell.setScript("wait 1\ntext j\nwait 1\nkey Escape\nwait 60\n");
    // run() returns an outcome only when the shell ends by itself; a script that runs out gives
    // nothing and fails here.
    ASSERT_TRUE(shell.run());
    ASSERT_TRUE(shell.exists("c:\\tkv65\\autoexec.tkv"));
    // The installation must have changed the file, else finding the original again later would
    // prove nothing.
    ASSERT_NE(shell.read("c:\\autoexec.bat"), kAutoexecBat);
    // Empties the log so that a later search finds only what the tested run wrote.
    shell.writeLog("");
  }

  void writePasswordFile() {
    shell.write(kPasswordFile, "$y$hash\r\n");
    DosAttributes attributes;
    // DOS DEL passes over files with these attributes, so the removal has to deal with them before
    // the file can go.
    attributes.hidden = attributes.system = true;
    ASSERT_TRUE(shell.machine().drives().setAttributes(shell.hostPath(kPasswordFile), attributes));
  }

  void observe() {
    // The text begins with two blanks at column 29, so column 31 is its first letter. The set
    // gathers each colour seen there, which is how blinking shows up as two entries.
    if (shell.text(6, 29, 21) == "  Wivorank OVERKILL  ")
      overkillColors.insert(shell.colorAt(6, 31));
    if (shell.text(13, 3, 21) == " Wollen Sie wirklich ") {
      secondQuestionColors.insert(shell.colorAt(13, 4));
      warningRow = shell.rowText(24);
    }
    if (shell.text(13, 9, 34) == " Wollen Sie Wivorank V6.5 l\x94schen?") {
      firstQuestionColor = shell.colorAt(13, 10);
    }
    if (shell.text(1, 1, 9) ==
        "Dr\x81"
        "cken S") {
      // Starts afresh at each picture, so the rows of the last picture of this screen remain, with
      // what the interpreter has printed by then. Screen rows count from 1, so row 1 is
      // removalScreen[0].
      removalScreen.clear();
      for (int row = 1; row <= 8; ++row) removalScreen.push_back(shell.rowText(row));
    }
  }

  // The names in C:\TKV65, empty when it is gone.
  std::set<std::string> homeFiles() {
    std::set<std::string> names;
    const fs::path home = shell.hostPath("c:\\tkv65");
    // directory_iterator throws on a missing folder, and after an uninstall the folder is gone.
    if (!fs::exists(home)) return names;
    for (const auto& entry : fs::directory_iterator(home)) names.insert(entry.path().filename());
    return names;
  }

  testing::ShellFixture shell;
  std::set<int> overkillColors, secondQuestionColors;
  // Stays -1 when the question never appears, which no colour index equals.
  int firstQuestionColor = -1;
  std::string warningRow;
  std::vector<std::string> removalScreen;
};

std::string trimmed(std::string text) {
  // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class UninstallCancelled : public Uninstall, public ::testing::WithParamInterface<const char*> {};

TEST_P(UninstallCancelled, RestartsTheShellWithEveryFileUntouched) {
  install();
  writePasswordFile();
  const std::string autoexec = shell.read("c:\\autoexec.bat");
  const std::string config = shell.read("c:\\config.sys");
  const std::set<std::string> files = homeFiles();
  // Drops the commands of the installation, so the loop below judges only the cancelled run.
  shell.commands().clear();
  shell.setScript(std::string(kToUninstall) + GetParam() + "wait 60\n");
  EXPECT_FALSE(shell.run());  // back in program menu 1 when the script ends
  EXPECT_EQ(shell.text(2, 29, 22), "HYPER - START - SYSTEM");
  EXPECT_EQ(shell.read("c:\\autoexec.bat"), autoexec);
  EXPECT_EQ(shell.read("c:\\config.sys"), config);
  EXPECT_EQ(homeFiles(), files);
  EXPECT_TRUE(shell.exists(kPasswordFile));
  for (const std::string& command : shell.commands()) {
    EXPECT_FALSE(command.starts_with("del") || command.starts_with("rd")) << command;
  }
}

// The first case cancels at the first question. The others accept it, with J or j, and cancel at
// the second one with n, Escape or Enter, so Enter must not count as a yes.
INSTANTIATE_TEST_SUITE_P(Keys, UninstallCancelled,
                         ::testing::Values("wait 1\nkey Escape\n",
                                           "wait 1\ntext J\nwait 1\ntext n\n",
                                           "wait 1\ntext j\nwait 1\nkey Escape\n",
                                           "wait 1\ntext j\nwait 1\nkey Enter\n"));

TEST_F(Uninstall, TheQuestionsBlinkAndOtherKeysWaitAtTheFirstOne) {
  install();
  // If x or Enter cancelled the first question, the j after them would not reach the second one,
  // and its colours would be missing below.
  shell.setScript(std::string(kToUninstall) +
                  "wait 1\ntext x\nwait 1\nkey Enter\nwait 1\ntext j\n" +
                  "wait 1\ntext n\nwait 60\n");
  shell.run();
  EXPECT_EQ(overkillColors, (std::set<int>{12, 4}));
  EXPECT_EQ(firstQuestionColor, 12);
  EXPECT_EQ(secondQuestionColors, (std::set<int>{12, 4}));
  // rowText starts at column 1, so offset 3 is column 4 and the 74 characters end at column 77.
  EXPECT_EQ(warningRow.substr(3, 74),
            "                Jede andere Taste bewirkt einen Abbruch !!                ");
}

// With the machine's own command interpreter, which asks before DEL *.* deletes.
TEST_F(Uninstall, RestoresTheOriginalStartupFilesAndRemovesTheShell) {
  CommandInterpreter interpreter(shell.machine());
  install();
  writePasswordFile();
  // The first two j answer the shell's questions; the third, with Enter, answers the interpreter's
  // prompt for DEL *.*.
  shell.setScript(std::string(kToUninstall) +
                  "wait 1\ntext j\nwait 1\ntext j\nwait 1\ntext j\nkey Enter\nwait 60\n");
  const auto outcome = shell.run();
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(std::holds_alternative<RebootMachine>(*outcome));
  // The original lines, each with its line end.
  EXPECT_EQ(shell.read("c:\\autoexec.bat"), kAutoexecBat + "\r\n");
  EXPECT_EQ(shell.read("c:\\config.sys"), kConfigSys);
  EXPECT_FALSE(fs::exists(shell.hostPath("c:\\tkv65")));
  EXPECT_FALSE(shell.exists(kPasswordFile));
  ASSERT_EQ(removalScreen.size(), 8u);
  EXPECT_EQ(trimmed(removalScreen[0]),
            "Dr\x81"
            "cken Sie bei Aufforderung die Taste J und best\x84tigen mit RETURN !");
  EXPECT_EQ(trimmed(removalScreen[1]), "");
  EXPECT_EQ(trimmed(removalScreen[2]),
            "Sollte ihr System danach nicht selbst\x84ndig starten, dr\x81"
            "cken Sie ihre");
  EXPECT_EQ(trimmed(removalScreen[3]),
            "Reset-Taste am Computer oder schalten aus und wieder ein um zu booten!");
  EXPECT_EQ(trimmed(removalScreen[4]), "");
  // The two full-width rows are joined before the search, so the prompt is found even when it
  // wraps from row 6 into row 7.
  EXPECT_NE(trimmed(removalScreen[5] + removalScreen[6]).find("Sind Sie sicher (J/N)?"),
            std::string::npos);
  EXPECT_EQ(shell.video().mode(), VideoMode::Text);
}

TEST_F(Uninstall, WithoutAPasswordFileNoAttribOrDelOfItRuns) {
  install();
  shell.commands().clear();
  shell.setScript(std::string(kToUninstall) + "wait 1\ntext j\nwait 1\ntext j\nwait 60\n");
  const auto outcome = shell.run();
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(std::holds_alternative<RebootMachine>(*outcome));
  const std::vector<std::string>& commands = shell.commands();
  // Searches backwards for the last change into the folder, where the removal starts. The base()
  // of a reverse iterator points one past its element, so std::prev leads to the element itself;
  // the assertion before it rules out stepping back from begin().
  const auto last = std::find(commands.rbegin(), commands.rend(), "cd\\tkv65");
  ASSERT_NE(last, commands.rend());
  const auto removal = std::prev(last.base());
  EXPECT_EQ(std::vector<std::string>(removal, removal + 4),
            (std::vector<std::string>{"cd\\tkv65", "del *.*", "cd\\", "rd tkv65"}));
  EXPECT_EQ(std::find_if(commands.begin(), commands.end(),
                         [](const std::string& c) { return c.starts_with("attrib"); }),
            commands.end());
  // Commands are only recorded in this test, so the shell must have restored the file itself and
  // not through the interpreter.
  EXPECT_EQ(shell.read("c:\\autoexec.bat"), kAutoexecBat + "\r\n");
}

TEST_F(Uninstall, AnEmptyOriginalSectionLeavesAnEmptyFile) {
  install();
  // An Original section without lines is still a present section: it reads as an empty list, which
  // joins to no bytes.
  shell.write("c:\\tkv65\\config.tkv",
              "*** OriginalBEG ***\r\n*** OriginalEND ***\r\n*** BOOT1BEG ***\r\nX\r\n");
  shell.setScript(std::string(kToUninstall) + "wait 1\ntext j\nwait 1\ntext j\nwait 60\n");
  ASSERT_TRUE(shell.run());
  EXPECT_EQ(shell.read("c:\\config.sys"), "");
}

TEST_F(Uninstall, AMissingStoreEndsInTheErrorScreenWithTheStartupFilesKept) {
  install();
  // Removed only after install(), which asserts that this store exists.
  fs::remove(shell.hostPath("c:\\tkv65\\autoexec.tkv"));
  const std::string autoexec = shell.read("c:\\autoexec.bat");
  shell.setScript(std::string(kToUninstall) + "wait 1\ntext j\nwait 1\ntext j\nwait 60\n");
  const auto outcome = shell.run();
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(std::holds_alternative<ExitProgram>(*outcome));
  EXPECT_EQ(shell.read("c:\\autoexec.bat"), autoexec);
  EXPECT_EQ(shell.read("c:\\config.sys"), kConfigSys);
  EXPECT_TRUE(shell.exists("c:\\tkv65\\wivorank.ini"));
  // install() emptied the log, so this entry comes from the failed uninstall.
  EXPECT_NE(shell.log().find("Fehlermeldung wegen -> Code:  53 "), std::string::npos);
}

}  // namespace
}  // namespace wv
