/*
 * Checks the way from switching on to the first menu and the turns it takes when files are missing
 * or left over. What is on the drive decides: with the data file the menu comes up, with only a
 * log the fatal notice ends the program, and with neither the rebuild starts. Each test prepares
 * the files, runs the shell and reads the order of its commands, the log texts and the screen.
 * Where a state is visible only for a moment, a hook on presenting or on running a command catches
 * it during the run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/activity_log.h"
#include "core/home_directory.h"
#include "core/legend.h"
#include "core/shell.h"
#include "core/shell_files.h"
#include "tests/support/shell_fixture.h"

namespace wv {
namespace {

using testing::ShellFixture;

constexpr std::string_view kStartText = "Aktivierung von Wivorank V6.5 oder Boot-Vorgang";

// The texts of the log lines after their date and time.
std::vector<std::string> logTexts(const std::string& log) {
  std::vector<std::string> texts;
  for (std::size_t start = 0; start < log.size();) {
    const std::size_t end = log.find("\r\n", start);
    texts.push_back(log.substr(start + 28, end - start - 28));
    start = end + 2;
  }
  return texts;
}

std::string oldLogLine() {
  return logLine({1994, 12, 24, 18, 0, 0}, {"Laufwerk B aktiviert"});
}

TEST(StartUpTest, AMissingDataFileEndsInTheFatalErrorScreen) {
  ShellFixture shell("wait 10");
  // The log has to exist here, because a missing data file without a log leads to the rebuild
  // instead of this notice.
  shell.writeLog(oldLogLine());
  std::int64_t ticksAtNotice = 0;
  // Keeps the tick at which the opening bracket of the hint in row 18 first appears. The guard on
  // 0 stops later pictures from moving it.
  shell.onPresent([&](Machine& machine) {
    if (ticksAtNotice == 0 && machine.video().cell(18, 3).ch == '(')
      ticksAtNotice = machine.clock().ticks();
  });
  const auto outcome = shell.run();

  ASSERT_TRUE(outcome.has_value());
  EXPECT_TRUE(std::holds_alternative<ExitProgram>(*outcome));
  const std::vector<std::string> log = logTexts(shell.log());
  ASSERT_EQ(log.size(), 3u) << "the start line once, then the error line";
  EXPECT_EQ(log[1], kStartText);
  const std::string prefix = "Fehlermeldung wegen -> Code:  53 ";
  // The number after the prefix is not fixed by the test. It is read from the line and put back
  // into fatalErrorText, so the rest of the text must still match exactly.
  ASSERT_EQ(log[2].substr(0, prefix.size()), prefix);
  EXPECT_EQ(log[2], fatalErrorText(53, std::stoi(log[2].substr(prefix.size()))));

  EXPECT_EQ(shell.machine().video().mode(), VideoMode::Graphics) << "after the screen switch";
  EXPECT_EQ(shell.text(14, 8, 65),
            "Programm ben\x94tigt noch Daten im Verzeichnis um zu funktionieren !");
  EXPECT_EQ(shell.text(16, 4, 72),
            "Installieren Sie TKV65 noch einmal mit der Datei > TKV65.EXE !!!!!!!!!!!");
  // Only the brackets at both ends and one word are checked, so the wording between them may
  // change.
  const std::string hint = shell.text(18, 3, 75);
  EXPECT_EQ(hint.front(), '(');
  EXPECT_EQ(hint.back(), ')');
  EXPECT_NE(hint.find("Telefon"), std::string::npos);
  EXPECT_EQ(shell.colorAt(14, 8), 12);
  EXPECT_EQ(shell.colorAt(16, 75), 12);
  EXPECT_EQ(shell.colorAt(18, 3), 15);
  // 5 x 18.2065 = 91.03, of which 91 whole ticks pass.
  EXPECT_EQ(shell.machine().clock().ticks() - ticksAtNotice, 91) << "a pause of 5 s";
  EXPECT_EQ(shell.commands().back(), "mode con rate=32 delay=1");
}

TEST(StartUpTest, WithNeitherDataFileNorLogTheRebuildStartsAtOnce) {
  ShellFixture shell("wait 1");
  shell.run();
  EXPECT_EQ(shell.text(12, 27, 25), "Wivorank V6.5 Neuaufbau !");
  // The rebuild takes over before a log is created or a command is run, so both must still be
  // missing.
  EXPECT_FALSE(shell.exists("c:\\tkv65\\wivorank.log"));
  EXPECT_TRUE(shell.commands().empty());
}

TEST(StartUpTest, AMissingLogIsCreatedWithTheStartLineAsItsSecond) {
  ShellFixture shell("wait 1");
  shell.writeInstalledDataFile();
  shell.run();
  EXPECT_EQ(logTexts(shell.log()),
            (std::vector<std::string>{std::string(kLogCreatedText), std::string(kStartText)}));
  EXPECT_EQ(shell.text(22, 35, 9), " 1. Men\x81 ");
}

TEST(StartUpTest, TheShellEntersItsHomeDirectoryAndRunsItsCommandsInOrder) {
  ShellFixture shell("wait 1");
  shell.writeInstalledDataFile();
  shell.writeLog(oldLogLine());
  // Starts in another directory, as otherwise the home directory checked below could simply be the
  // one the machine began in.
  shell.machine().drives().changeDirectory("C:\\DOS");
  shell.run();
  EXPECT_EQ(shell.machine().drives().currentDrive(), 'C');
  EXPECT_EQ(shell.machine().drives().currentDirectory('C'), "\\TKV65");
  const std::vector<std::string>& commands = shell.commands();
  // Ends the test on a shorter list, where begin() + 6 would be past the end.
  ASSERT_GE(commands.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(commands.begin(), commands.begin() + 6),
            (std::vector<std::string>{"cd\\", "smartdrv/c/q", "mode con rate=1 delay=4",
                                      "c:", "cd\\tkv65", "smartdrv/c/q"}));
  EXPECT_EQ(logTexts(shell.log()).back(), kStartText);
}

TEST(StartUpTest, TemporaryFilesAreAnnouncedAndDeleted) {
  ShellFixture shell("wait 1");
  shell.writeInstalledDataFile();
  shell.writeLog("");
  for (const char* file : {"c:\\tkv65\\alt.tmp", "c:\\temp\\x.tmp", "c:\\temp\\y.tmp"})
    shell.write(file, "temp");
  shell.write("c:\\tkv65\\bleibt.txt", "keep");
  std::filesystem::create_directory(shell.hostPath("c:\\temp\\ordner.tmp"));
  // Written to the host path directly to get a name in capitals on the disk, which the clean-up
  // must match as well.
  testing::writeBytes(shell.root() / "drives" / "c" / "tkv65" / "GROSS.TMP", "temp");
  std::vector<std::vector<std::string>> shown;
  // The command is run once for each directory to be cleaned, when its announcement is already on
  // the screen. The picture has to be taken here, since the menu paints over these rows later.
  shell.machine().setCommandRunner([&](const std::string& line) {
    shell.commands().push_back(line);
    if (line != "attrib -r -s -h *.tmp") return;
    std::vector<std::string> rows;
    for (int row = 1; row <= 12; ++row) rows.push_back(shell.rowText(row).substr(0, 64));
    shown.push_back(rows);
  });
  shell.run();

  // Fills a text up to the 64 columns that were cut from each row, so whole rows can be compared.
  const auto padded = [](std::string text) {
    text.resize(64, ' ');
    return text;
  };
  const std::string blank = padded("");
  const std::string home =
      padded("Wivorank V6.5 hat TEMP-Dateien im eigenen Verzeichnis entdeckt!");
  const std::string temp = padded("Wivorank V6.5 hat TMP-Dateien im TEMP-Verzeichnis entdeckt!");
  const std::string wait = padded("Vernichte diese Dateien gerade, bitte warten!");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], (std::vector<std::string>{blank, home, blank, wait, blank, blank, blank,
                                                blank, blank, blank, blank, blank}));
  // The second notice is added in rows 7 and 9 while the first one stays in rows 2 and 4.
  EXPECT_EQ(shown[1], (std::vector<std::string>{blank, home, blank, wait, blank, blank, temp, blank,
                                                wait, blank, blank, blank}));
  const std::vector<std::string>& commands = shell.commands();
  ASSERT_GE(commands.size(), 9u);
  // Leaves out the first three commands, which the test of the command order covers.
  EXPECT_EQ(std::vector<std::string>(commands.begin() + 3, commands.begin() + 9),
            (std::vector<std::string>{"cd\\", "cd\\tkv65", "attrib -r -s -h *.tmp", "cd\\",
                                      "cd\\temp", "attrib -r -s -h *.tmp"}));
  EXPECT_FALSE(shell.exists("c:\\tkv65\\alt.tmp"));
  EXPECT_FALSE(shell.exists("c:\\tkv65\\gross.tmp"));
  EXPECT_FALSE(shell.exists("c:\\temp\\x.tmp"));
  EXPECT_FALSE(shell.exists("c:\\temp\\y.tmp"));
  EXPECT_TRUE(shell.exists("c:\\tkv65\\bleibt.txt"));
  EXPECT_TRUE(shell.exists("c:\\temp\\ordner.tmp")) << "folders are not temporary files";
  EXPECT_EQ(shell.text(22, 35, 9), " 1. Men\x81 ");
}

TEST(StartUpTest, WithoutTemporaryFilesNothingIsShownAndNoCleanUpRuns) {
  ShellFixture shell("wait 1");
  shell.writeInstalledDataFile();
  shell.writeLog("");
  // The name differs from a temporary file in its last letter only, so a match on the beginning of
  // the extension would show up here.
  shell.write("c:\\temp\\x.tmq", "no match");
  shell.run();
  for (const std::string& command : shell.commands()) EXPECT_NE(command, "attrib -r -s -h *.tmp");
  EXPECT_TRUE(shell.exists("c:\\temp\\x.tmq"));
}

TEST(StartUpTest, AWarmRestartStartsTheSessionAfresh) {
  ShellFixture shell("wait 2");
  shell.writeInstalledDataFile();
  shell.writeLog("");
  // The run begins with this step instead of the normal start. It fills the session with values
  // that a restart has to drop, then hands over to warmRestart. The new title exists only in
  // memory, so it can vanish only if the file is read again.
  shell.run([](Session& session) {
    enterHomeDirectory();
    loadData(session);
    session.data.menus[0][0].title = "Ge\x84ndert";
    session.curProg = "prog";
    session.accessDenied = std::string("1");
    session.tickerStarted = 1;
    session.tickerPos = 200;
    return Step::to(warmRestart);
  });
  const Session& session = shell.session();
  EXPECT_TRUE(session.curProg.empty());
  EXPECT_TRUE(session.accessDenied.empty());
  EXPECT_EQ(session.legendText, legendText());
  EXPECT_EQ(session.creditLine, kCreditLine);
  EXPECT_EQ(session.data, ShellFixture::installedData()) << "read again from the file";
  EXPECT_EQ(shell.text(4, 9, 2), "A ");
  EXPECT_LT(session.tickerPos, 10) << "the legend starts again at its beginning";
  // A single start line shows that the restart writes one itself, because the step before it
  // logged nothing.
  EXPECT_EQ(logTexts(shell.log()), (std::vector<std::string>{std::string(kStartText)}));
}

TEST(StartUpTest, TheFatalNoticeIsShownEvenWhenTheLogRefusesItsLine) {
  ShellFixture shell("wait 10");
  shell.writeInstalledDataFile();
  // A directory in place of the log cannot be opened as a file, so the log lines fail, including
  // the one that should report the error.
  std::filesystem::create_directory(shell.hostPath("c:\\tkv65\\wivorank.log"));
  const auto outcome = shell.run();
  ASSERT_TRUE(outcome.has_value());
  EXPECT_TRUE(std::holds_alternative<ExitProgram>(*outcome));
  EXPECT_EQ(shell.text(14, 8, 12), "Programm ben");
  EXPECT_EQ(shell.commands().back(), "mode con rate=32 delay=1");
}

}  // namespace
}  // namespace wv
