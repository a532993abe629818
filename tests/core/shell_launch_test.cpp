/*
 * Runs the whole shell on a simulated machine and checks how a letter or a click in the menu turns
 * into a launched program. A script of waits, keys and clicks drives the run, which ends with an
 * outcome holding the command line or, when the script runs out first, with none. The launch is
 * then read back from what it left behind: the batch file, whose sixth line is the program, and
 * the activity log. Data and log files have to be written before shell.run(), because the run
 * reads them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/activity_log.h"
#include "core/launch_batch.h"
#include "tests/support/shell_fixture.h"

namespace wv {
namespace {

using testing::ShellFixture;

constexpr std::string_view kLaunchCommand = "c:\\tkv65\\tkv65";

// Every entry of menu 1 launches a program named after its letter.
DataSet dataWithPrograms() {
  DataSet data = ShellFixture::installedData();
  for (int e = 0; e < kMenuEntryCount; ++e) {
    MenuEntry& entry = data.menus[0][e];
    // Index 0 gives A and index 23 gives X, so each program text names its own entry and a launch
    // can be traced back to its letter.
    const std::string letter(1, char('A' + e));
    entry = {"Titel " + letter, "D", "PROGS\\" + letter, "prog" + letter + " /q"};
  }
  return data;
}

// The program line of the launch batch, or nothing when the shell did not launch.
std::optional<std::string> launchedProgram(ShellFixture& shell,
                                           const std::optional<ProgramOutcome>& outcome) {
  // No outcome, another kind of outcome and another command line all count as no launch, so the
  // batch file is read only once the launch command is certain.
  if (!outcome) return std::nullopt;
  const auto* run = std::get_if<ExitAndRun>(&*outcome);
  if (run == nullptr || run->commandLine != kLaunchCommand) return std::nullopt;
  const std::string batch = shell.read("c:\\tkv65\\tkv65.bat");
  std::vector<std::string> lines;
  // Cuts at each CRLF. After the last one start equals the size, so the closing line break adds no
  // empty line.
  for (std::size_t start = 0; start < batch.size();) {
    const std::size_t end = batch.find("\r\n", start);
    lines.push_back(batch.substr(start, end - start));
    start = end + 2;
  }
  return lines.at(5);
}

std::vector<std::string> logLines(const std::string& log) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < log.size();) {
    const std::size_t end = log.find("\r\n", start);
    lines.push_back(log.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

TEST(LaunchBatchTest, TenCrLfLinesWithAndWithoutDirectory) {
  EXPECT_EQ(launchBatchText("D", "SPIELE\\TETRIS", "tetris /x"),
            "@ECHO OFF\r\nCLS\r\nD:\r\nCD\\\r\nCD\\SPIELE\\TETRIS\r\ntetris /x\r\n"
            "C:\r\nCD\\\r\nCD\\TKV65\r\nWIVORANK\r\n");
  EXPECT_EQ(
      launchBatchText("C", "", "wp"),
      "@ECHO OFF\r\nCLS\r\nC:\r\nCD\\\r\nCD\\\r\nwp\r\nC:\r\nCD\\\r\nCD\\TKV65\r\nWIVORANK\r\n");
}

TEST(LaunchTest, ALetterLaunchesItsEntryThroughTheBatch) {
  ShellFixture shell("wait 1\ntext j\nwait 1");
  shell.writeDataFile(dataWithPrograms());
  shell.writeLog("");
  // The older batch has other content, so the check below also shows that the launch replaces the
  // file instead of adding to it.
  shell.write("c:\\tkv65\\tkv65.bat", "@ECHO OFF\r\nalt\r\n");
  std::int64_t ticksAtRestore = 0;
  // The runner stores the lines itself because the checks below read commands(). ticksAtRestore is
  // overwritten by each command and ends up with the tick of the last one.
  shell.machine().setCommandRunner([&](const std::string& line) {
    shell.commands().push_back(line);
    ticksAtRestore = shell.machine().clock().ticks();
  });
  const auto outcome = shell.run();

  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(std::get<ExitAndRun>(*outcome).commandLine, kLaunchCommand);
  EXPECT_EQ(shell.read("c:\\tkv65\\tkv65.bat"), launchBatchText("D", "PROGS\\J", "progJ /q"));
  const std::vector<std::string> log = logLines(shell.log());
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].substr(0, 10), "31-01-1995");
  // The text starts at index 28. Drive and directory fill 14 characters each, "D" plus 13 blanks
  // and the 7 of PROGS\J plus 7 blanks, and the program follows unpadded.
  EXPECT_EQ(log[1].substr(28),
            "D" + std::string(13, ' ') + "PROGS\\J" + std::string(7, ' ') + "progJ /q");
  // The key repeat is restored before the launch; the batch is written between two flushes.
  const std::vector<std::string>& commands = shell.commands();
  ASSERT_GE(commands.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(commands.end() - 6, commands.end()),
            (std::vector<std::string>{"mode con rate=32 delay=1", "CD\\", "CD tkv65",
                                      "smartdrv/c/q", "smartdrv/c/q", "mode con rate=32 delay=1"}));
  EXPECT_EQ(shell.machine().clock().ticks() - ticksAtRestore, 18) << "launchPause of 1 s";
  EXPECT_EQ(shell.rowText(2), std::string(80, ' ')) << "the screen is cleared";
}

TEST(LaunchTest, LowerAndUpperCaseLettersChooseTheSameEntry) {
  for (const char* key : {"x", "X"}) {
    ShellFixture shell("wait 1\ntext " + std::string(key) + "\nwait 1");
    shell.writeDataFile(dataWithPrograms());
    EXPECT_EQ(launchedProgram(shell, shell.run()), "progX /q") << key;
  }
}

TEST(LaunchTest, KeysThatAreNoEntryLettersLaunchNothing) {
  for (const char* line : {"text \xC3\xA4", "text y", "key Enter", "key F1"}) {  // ä first
    ShellFixture shell("wait 1\n" + std::string(line) + "\nwait 1");
    shell.writeDataFile(dataWithPrograms());
    EXPECT_FALSE(shell.run().has_value()) << line;
    EXPECT_FALSE(shell.exists("c:\\tkv65\\tkv65.bat")) << line;
  }
}

struct Click {
  // Mouse rows are half as high as text rows: text row t covers mouse rows 2t-1 and 2t, so entry A
  // on text row 4 is hit at 7 and 8.
  int row, col;
  std::optional<std::string> program;
};

class ClickLaunchTest : public ::testing::TestWithParam<Click> {};

TEST_P(ClickLaunchTest, EveryBoxChoosesItsEntryAndNothingElse) {
  const Click& click = GetParam();
  ShellFixture shell("wait 1\nmouse " + std::to_string(click.row) + " " +
                     std::to_string(click.col) + " left\nwait 1");
  shell.writeDataFile(dataWithPrograms());
  EXPECT_EQ(launchedProgram(shell, shell.run()), click.program)
      << "mouse row " << click.row << ", column " << click.col;
}

// The boxes span columns 4 to 25, 29 to 51 and 55 to 76, so 26, 52 and 77 are the first columns
// past them and 3 the last one before. Mouse rows 9 and 34 fall on text rows 5 and 17, between two
// entries.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ClickLaunchTest,
    ::testing::Values(
        // The upper rows, which a click field over mouse rows 1 to 15 would swallow.
        Click{7, 4, "progA /q"}, Click{8, 25, "progA /q"}, Click{11, 10, "progB /q"},
        Click{15, 29, "progK /q"}, Click{12, 51, "progJ /q"}, Click{7, 55, "progQ /q"},
        Click{16, 76, "progS /q"},
        // The lower rows and the edges of the boxes.
        Click{35, 4, "progH /q"}, Click{36, 76, "progX /q"}, Click{24, 40, "progM /q"},
        // Between the rows and beside the fields.
        Click{9, 10, std::nullopt}, Click{34, 10, std::nullopt}, Click{7, 26, std::nullopt},
        Click{20, 52, std::nullopt}, Click{20, 77, std::nullopt}, Click{7, 3, std::nullopt}));

TEST(LaunchTest, AnEntryWithoutProgramIsIgnoredAndTheMenuGoesOn) {
  DataSet data = dataWithPrograms();
  data.menus[0][0].program.clear();
  ShellFixture shell("wait 1\ntext a\nwait 1\ntext b\nwait 1");
  shell.writeDataFile(data);
  EXPECT_EQ(launchedProgram(shell, shell.run()), "progB /q");
  EXPECT_EQ(shell.session().curProg, "progB /q");

  // The batch of the first run is still on the drive, so the outcome and not the file has to show
  // that nothing was launched.
  shell.setScript("wait 1\ntext a\nwait 1");
  EXPECT_FALSE(shell.run().has_value());
  EXPECT_EQ(shell.session().curDrive, "D") << "chosen, but not launched";
  EXPECT_EQ(shell.session().curDir, "PROGS\\A");
  EXPECT_TRUE(shell.session().curProg.empty());
}

TEST(LaunchTest, AClickChoosesItsEntryOnce) {
  // A click on C, which has no program, must not keep choosing C over the key B later.
  DataSet data = dataWithPrograms();
  data.menus[0][2].program.clear();
  // Mouse row 15 lies on text row 8, the third entry row of the first column, which is C at index
  // 2.
  ShellFixture shell("wait 1\nmouse 15 10 left\nwait 1\ntext b\nwait 1");
  shell.writeDataFile(data);
  EXPECT_EQ(launchedProgram(shell, shell.run()), "progB /q");
}

TEST(LaunchTest, TheLogIsStartedAnewAtFiveHundredThousandBytes) {
  // The size the launch finds: the log as it was plus the start line of this run.
  const std::size_t startLine =
      logLine(ShellFixture::kStart, {"Aktivierung von Wivorank V6.5 oder Boot-Vorgang"}).size();
  for (const std::size_t size : {std::size_t(499999), std::size_t(500000)}) {
    ShellFixture shell("wait 1\ntext a\nwait 1");
    shell.writeDataFile(dataWithPrograms());
    // The start line has 77 bytes, so for 499,999 the old log is 499,920 filler bytes plus CRLF:
    // 499,920 + 2 + 77.
    shell.writeLog(std::string(size - startLine - 2, 'x') + "\r\n");
    ASSERT_TRUE(launchedProgram(shell, shell.run()).has_value());
    const std::vector<std::string> log = logLines(shell.log());
    // The limit itself already rotates: one byte below it the old content stays, while at 500,000
    // the rotation line replaces both the old line and the start line.
    if (size < kLogRotationSize) {
      ASSERT_EQ(log.size(), 3u) << "the old line, the start line, the launch line";
      EXPECT_EQ(log[0].size(), size - startLine - 2);
      EXPECT_TRUE(shell.session().logFull.empty());
    } else {
      ASSERT_EQ(log.size(), 2u) << "the rotation line, the launch line";
      EXPECT_EQ(log[0].substr(28), kLogRotatedText);
      EXPECT_EQ(log[1].substr(28, 1), "D");
      EXPECT_EQ(shell.session().logFull, "erreicht");
    }
  }
}

}  // namespace
}  // namespace wv
