/*
 * Checks what the menu screen shows and how it reacts to keys and the mouse: the painted cells,
 * the change between the three menus, the switch that is saved to the data file, and the legend
 * scrolling through row 20. Most tests run the whole shell from a script and then read the screen,
 * the session or the files, while the legend tests call tickLegend directly on a session of their
 * own. A second run on the same fixture finds the files that the first one left, and some tests
 * build on that.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "core/legend.h"
#include "core/screen_blocks.h"
#include "core/shell.h"
#include "machine/input_script.h"
#include "tests/support/shell_fixture.h"

namespace wv {
namespace {

using testing::ShellFixture;

// A run of cells in one colour, starting at a row and column that count from 1. The text holds
// code page bytes, one for each cell, so its size is also its width: \xDB is a full block and \x81
// an u umlaut.
struct Painted {
  int row, col, color;
  std::string text;
};

// Every cell of `expected` shows its character in its colour.
void expectPainted(ShellFixture& shell, const std::vector<Painted>& expected) {
  for (const Painted& p : expected) {
    // Text and colours are compared with EXPECT, so one wrong cell does not hide the mismatches
    // after it.
    EXPECT_EQ(shell.text(p.row, p.col, int(p.text.size())), p.text)
        << "row " << p.row << ", column " << p.col;
    for (int i = 0; i < int(p.text.size()); ++i) {
      EXPECT_EQ(shell.colorAt(p.row, p.col + i), p.color)
          << "row " << p.row << ", column " << p.col + i << " of \"" << p.text << "\"";
    }
  }
}

std::string blanks(int count) {
  return std::string(std::size_t(count), ' ');
}

// The lines of a screen file that a `screen` script line wrote.
std::vector<std::string> screenLines(const std::filesystem::path& file) {
  // These files hold UTF-8, unlike the cells read through shell.text(), so an u umlaut is \xC3\xBC
  // here and \x81 there.
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Distinct titles per menu, so that a screen tells which menu it is.
DataSet dataWithMenuTitles() {
  DataSet data = ShellFixture::installedData();
  for (int m = 0; m < kMenuCount; ++m) {
    for (int e = 0; e < kMenuEntryCount; ++e) {
      // Gives M1A to M3X, three characters that name both the menu and the entry.
      data.menus[m][e].title = "M" + std::to_string(m + 1) + char('A' + e);
    }
  }
  return data;
}

TEST(ProgramMenuTest, MenuOneIsPaintedCellForCell) {
  ShellFixture shell("wait 2");
  shell.writeInstalledDataFile();
  EXPECT_FALSE(shell.run().has_value());

  // 14 + 47 + 14 = 75 characters, the width from column 3 to 77. The middle is covered by other
  // text, so the rest is cut to fit: in row 2 index 48 lands on column 51, in row 26 index 52
  // lands on column 55.
  const std::string title = " Wivorank V6.5" + blanks(47) + "Wivorank V6.5 ";
  // Two places depend on the length of the run. The seconds in columns 26 and 27 of the clock are
  // left out, and the expected legend window is taken from tickerPos, which counts from 1 and
  // therefore needs the minus 1.
  expectPainted(
      shell, {
                 {1, 1, 15, blk80},
                 {2, 1, 15, "\xDB\xDB"},
                 {2, 3, 12, title.substr(0, 26)},
                 {2, 29, 14, "HYPER - START - SYSTEM"},
                 {2, 51, 12, title.substr(48)},
                 {2, 78, 15, "\xDB\xDB\xDB"},
                 {3, 1, 15, blk80},
                 // Column one: the label " A =" padded to 22 with the title at column 9.
                 {4, 4, 10, " A = "},
                 {4, 9, 11, "A"},
                 {4, 10, 10, blanks(16)},
                 {4, 26, 15, "\xDB\xDB\xDB"},
                 {4, 29, 10, " I = "},
                 {4, 34, 11, "I"},
                 {4, 35, 10, blanks(17)},
                 {4, 52, 15, "\xDB\xDB\xDB"},
                 {4, 55, 10, " Q = "},
                 {4, 60, 11, "QBASIC"},
                 {4, 66, 10, blanks(11)},
                 {4, 77, 15, "\xDB\xDB\xDB\xDB"},
                 {5, 1, 15, blk80},
                 {10, 4, 10, " D = "},
                 {10, 9, 11, "DOSSHELL"},
                 {10, 29, 10, " L = "},
                 {10, 34, 11, "L"},
                 {10, 55, 10, " T = "},
                 {12, 9, 11, "EDIT"},
                 {16, 34, 11, "O"},
                 {18, 4, 10, " H = "},
                 {18, 29, 10, " P = "},
                 {18, 55, 10, " X = "},
                 {18, 60, 11, "X"},
                 {19, 1, 15, blk80},
                 {20, 1, 15, "\xDB\xDB"},
                 {20, 3, 12, legendText().substr(std::size_t(shell.session().tickerPos) - 1, 75)},
                 {20, 78, 15, "\xDB\xDB\xDB"},
                 {21, 1, 15, blk80},
                 {22, 1, 15, blk4 + blk8},
                 {22, 13, 10, " Zeit: "},
                 {22, 20, 15, "08:05:"},
                 {22, 28, 10, " "},
                 {22, 29, 15, blk4 + "\xDB\xDB"},
                 {22, 35, 13, " 1. Men\x81 "},
                 {22, 44, 15, blk4 + "\xDB\xDB"},
                 {22, 50, 10, " Datum: "},
                 {22, 58, 15, "31-01-1995"},
                 {22, 68, 10, " "},
                 {22, 69, 15, blk8 + blk4},
                 {23, 1, 15, blk80},
                 {24, 3, 7,
                  blanks(13) + "Zum Wechseln in das 2. Men\x81 Taste SPACE dr\x81" + "cken !" +
                      blanks(12)},
                 {25, 1, 0, blk80},
                 {26, 3, 14, title.substr(0, 24)},
                 {26, 27, 11, "T\x8ETIGE JETZT DEINEN BEFEHL !"},
                 {26, 55, 14, title.substr(52)},
                 {27, 1, 0, blk80},
                 {28, 12, 12, std::string(kCreditLine)},
             });
}

TEST(ProgramMenuTest, TheAnalyserSwitchIsSavedAndShownInTheFrame) {
  ShellFixture shell("wait 1\ntext 8\nwait 1");
  shell.writeInstalledDataFile();
  shell.run();
  // The switch has to start at 0, or the 1 read from the file would not prove that the key changed
  // it.
  EXPECT_EQ(ShellFixture::installedData().settings.analyserOn, 0);
  DataSet saved;
  loadData(saved, shell.hostPath("c:\\tkv65\\wivorank.ini"));
  EXPECT_EQ(saved.settings.analyserOn, 1);
  expectPainted(shell, {{23, 29, 12, " Termin-Melder aktiv "}, {23, 1, 15, blk16}});

  // The second run starts from the file that the first one saved, so the same key now turns the
  // switch off and the plain frame returns.
  shell.setScript("wait 1\ntext 8\nwait 1");
  shell.run();
  loadData(saved, shell.hostPath("c:\\tkv65\\wivorank.ini"));
  EXPECT_EQ(saved.settings.analyserOn, 0);
  expectPainted(shell, {{23, 1, 15, blk80}});
}

// Each switch is followed by a picture of the screen; the menu number and the hint tell which
// menu is shown, the titles that the menu's own entries are painted.
class MenuCycleTest : public ::testing::TestWithParam<std::string> {};

TEST_P(MenuCycleTest, GoesOneTwoThreeOne) {
  // The script names picture files below shell.root(), so it can only be put together and set once
  // the fixture exists.
  ShellFixture shell;
  shell.writeDataFile(dataWithMenuTitles());
  std::string script = "wait 1\n";
  for (int i = 0; i < 3; ++i) {
    script += GetParam() + "\nwait 1\nscreen " + (shell.root() / std::to_string(i)).string() + "\n";
  }
  shell.setScript(script);
  shell.run();

  const char* expectedMenus[] = {"2", "3", "1"};
  for (int i = 0; i < 3; ++i) {
    const std::vector<std::string> lines = screenLines(shell.root() / std::to_string(i));
    ASSERT_EQ(lines.size(), 30u);
    const std::string menu = expectedMenus[i];
    // The hint names the following menu: 2 % 3 + 1 = 3, 3 % 3 + 1 = 1 and 1 % 3 + 1 = 2.
    const std::string next = std::to_string(std::stoi(menu) % 3 + 1);
    // Index 21 is screen row 22. Likewise 23 is the hint in row 24, and 3 and 17 are the rows of
    // the entries A and X.
    EXPECT_NE(lines[21].find(" " + menu + ". Men\xC3\xBC "), std::string::npos) << lines[21];
    EXPECT_NE(lines[23].find("in das " + next + ". Men\xC3\xBC"), std::string::npos) << lines[23];
    EXPECT_NE(lines[3].find("M" + menu + "A"), std::string::npos) << lines[3];
    EXPECT_NE(lines[17].find("M" + menu + "X"), std::string::npos) << lines[17];
  }
}

// The two clicks lie far apart, because the right button changes the menu wherever the mouse
// stands.
INSTANTIATE_TEST_SUITE_P(BySpaceAndByRightButton, MenuCycleTest,
                         ::testing::Values("key Space", "mouse 30 40 right", "mouse 2 2 right"));

TEST(ProgramMenuTest, TildeStartsTheRebuildOnlyInMenuThree) {
  ShellFixture shell("wait 1\nkey Space\nwait 1\ntext ~\nwait 1");
  shell.writeDataFile(dataWithMenuTitles());
  shell.writeLog("");
  shell.run();
  EXPECT_EQ(shell.log().find("Neuaufbau"), std::string::npos);
  EXPECT_EQ(shell.text(22, 35, 9), " 2. Men\x81 ");
  EXPECT_EQ(shell.text(4, 9, 3), "M2A");

  // The log is carried over from the first run, which was just shown to hold no rebuild line, so a
  // hit now comes from this run.
  shell.setScript("wait 1\nkey Space\nwait 1\nkey Space\nwait 1\ntext ~\nwait 1");
  shell.run();
  EXPECT_NE(shell.log().find("Neuaufbau von Wivorank V6.5"), std::string::npos);
  EXPECT_EQ(shell.text(12, 27, 25), "Wivorank V6.5 Neuaufbau !");
}

TEST(ProgramMenuTest, TheLegendMovesEveryScrollSpeedPasses) {
  ShellFixture shell("wait 3");
  DataSet data = ShellFixture::installedData();
  data.settings.scrollSpeed = 1;
  // Without the pause at the first paint the whole three seconds go into scrolling.
  data.settings.messagePause = 0;
  shell.writeDataFile(data);
  shell.run();
  const int moves = int(shell.session().tickerPos);
  // The menu loop runs at the machine's pace: two passes a clock tick.
  EXPECT_NEAR(moves, 3 * kTicksPerSecond * 2, 3);
  EXPECT_EQ(shell.text(20, 3, 75), legendText().substr(std::size_t(moves - 1), 75));

  // Ten times slower: a tenth of the steps in the same time, give or take the last one.
  data.settings.scrollSpeed = 10;
  shell.writeDataFile(data);
  shell.setScript("wait 3");
  shell.run();
  EXPECT_NEAR(shell.session().tickerPos, moves / 10.0, 1.0);
}

TEST(LegendTest, TextIsPartOnePartTwoPartThreePartOne) {
  const std::string legend = legendText();
  // The parts have 103, 143, 80 and again 103 characters. Part 1 is repeated at index 326 so that
  // a window of 75 can run past the end of part 3 without being joined from two pieces.
  ASSERT_EQ(legend.size(), 429u);
  EXPECT_EQ(legend.substr(0, 103), kLegendPart1);
  EXPECT_EQ(legend.substr(326, 103), kLegendPart1);
  EXPECT_EQ(legend.substr(103, 4), "4 = ");
  // The literal is split after \x9A because the b that follows is a hex digit and would be read as
  // part of the escape.
  EXPECT_EQ(legend.substr(222, 24),
            "\x9A = \x9A"
            "berschriften \x84ndern");
  EXPECT_EQ(legend.substr(246, 42), "    + = Laufwerk A:    - = Laufwerk B:    ");
  EXPECT_EQ(legend[288], '\x02');
  EXPECT_EQ(legend.substr(289, 33), kLegendCredit);
  EXPECT_EQ(legend.substr(322, 4), "\x02   ");
}

class LegendTickTest : public ::testing::Test {
 protected:
  // Sets up by hand what tickLegend needs, since the shell itself is not run here. With
  // tickerStarted at 1 the ticks do not pause, and a test that wants the pause resets it.
  LegendTickTest() {
    Console::setGraphicsMode();
    session.legendText = legendText();
    session.data.settings.messagePause = 1;
    session.tickerStarted = 1;
  }
  std::string shown() { return shell.text(20, 3, 75); }

  // The script only has to outlast the test, so that the machine does not go off during a pause.
  ShellFixture shell{"wait 100"};
  Session session;
};

TEST_F(LegendTickTest, TheWindowAtPosition325ShowsCharacters325To399ThenStartsAgain) {
  // The tick steps to 325 before it paints, so it shows the indices 324 to 398 and then sets the
  // position back to 0.
  session.tickerPos = 324;
  EXPECT_FALSE(tickLegend(session).has_value());
  EXPECT_EQ(shown(), legendText().substr(324, 75));
  // Indices 324 and 325 are the last two blanks of part 3, and part 1 begins at 326 with a blank
  // and the slash.
  EXPECT_EQ(shown().substr(0, 4), "   /") << "the end of part 3 runs into part 1";
  EXPECT_EQ(session.tickerPos, 0);
  tickLegend(session);
  EXPECT_EQ(shown(), legendText().substr(0, 75));
  EXPECT_EQ(session.tickerPos, 1);
  EXPECT_EQ(shell.colorAt(20, 3), 12);
  EXPECT_EQ(shell.colorAt(20, 77), 12);
}

TEST_F(LegendTickTest, OnlyTheFirstPaintOfARunPauses) {
  session.tickerStarted = 0;
  session.data.settings.messagePause = 2;
  const std::int64_t before = shell.machine().clock().ticks();
  tickLegend(session);
  EXPECT_EQ(shell.machine().clock().ticks() - before, 36);  // 2 s of 18.2065 ticks
  EXPECT_EQ(session.tickerStarted, 1);
  const std::int64_t after = shell.machine().clock().ticks();
  // Five more ticks must not move the clock at all, so the pause belongs to the first paint and
  // not to each step.
  for (int i = 0; i < 5; ++i) tickLegend(session);
  EXPECT_EQ(shell.machine().clock().ticks(), after);
}

TEST(ProgramMenuTest, TenThousandMenuChangesKeepTheStackFlat) {
  std::string script = "wait 1\n";
  for (int i = 0; i < 10000; ++i) script += "key Space\n";
  script += "wait 1\n";  // so that the last key is read before the machine goes off
  ShellFixture shell(script);
  shell.writeInstalledDataFile();
  // The start values make the first address both the lowest and the highest.
  std::uintptr_t lowest = UINTPTR_MAX, highest = 0;
  int frames = 0;
  // Each menu frame runs this command once, so the address of a local variable samples the stack
  // depth at the same point of each menu. If a menu called the next one instead of returning to
  // it, the addresses would drift apart with the number of changes.
  shell.machine().setCommandRunner([&](const std::string& line) {
    if (line != "smartdrv/c/q") return;
    volatile char probe = 0;
    const auto address = reinterpret_cast<std::uintptr_t>(&probe);
    lowest = std::min(lowest, address);
    highest = std::max(highest, address);
    ++frames;
  });
  shell.run();
  EXPECT_EQ(frames, 10002);  // start-up, menu 1, then one frame per change
  // 10,000 nested calls would need more than 4096 bytes even at a single byte each.
  EXPECT_LT(highest - lowest, 4096u);
  EXPECT_EQ(shell.text(22, 35, 9), " 2. Men\x81 ");  // 10,000 = 3 x 3,333 + 1
}

}  // namespace
}  // namespace wv
