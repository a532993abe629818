/*
 * Pins the contents of files that an installation writes: the default data file and the batch
 * files END, X and Y. The DOS version text is rounded to a whole number, and that number selects
 * one of two sets of menu lines, while the rest of the data file stays the same. The expected
 * lines are spelled out, and the data file is also parsed back, so that writer and reader must
 * agree on the layout.
 */
#include "setup/installation_files.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/data_file.h"
#include "machine/runtime_error.h"
#include "tests/setup/dos_text.h"

namespace wv {
namespace {

using testing::dosText;

TEST(RoundedDosMajor, RoundsTheSystemVersionToTheNearestWholeNumber) {
  // A half goes to the even neighbour, so 4.50 gives 4 but 5.5 gives 6. A machine with 4.50
  // therefore gets the plain menus meant for versions below five.
  const std::pair<const char*, int> cases[] = {{"6.22", 6}, {"4.01", 4}, {"5.00", 5},
                                               {"3.30", 3}, {"4.50", 4}, {"5.5", 6}};
  for (const auto& [version, major] : cases) EXPECT_EQ(roundedDosMajor(version), major) << version;
}

TEST(RoundedDosMajor, AVersionThatIsNoNumberIsATypeMismatch) {
  try {
    roundedDosMajor("sechs");
    FAIL() << "no error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), kTypeMismatch);
  }
}

// The first 12 lines are the menus: three lines each of names, drives, directories and commands,
// one line per menu with 24 fields. Ten boot names follow, the last one for key 0, and then 11
// lines of settings, 33 in all.
const TextLines kHeadWithSystemTools = {
    "A,B,C,DOSSHELL,EDIT,F,G,H,I,J,K,L,MSD,N,O,P,QBASIC,R,S,T,U,V,WINDOWS,X",
    "A,B,C,DOSSHELL,EDIT,F,G,H,I,J,K,L,MSD,N,O,P,QBASIC,R,S,T,U,V,WINDOWS,X",
    "A,B,C,DOSSHELL,EDIT,F,G,H,I,J,K,L,MSD,N,O,P,QBASIC,R,S,T,U,V,WINDOWS,X",
    "C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C",
    "C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C",
    "C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C",
    ",,,DOS,DOS,,,,,,,,DOS,,,,DOS,,,,,,WINDOWS,",
    ",,,DOS,DOS,,,,,,,,DOS,,,,DOS,,,,,,WINDOWS,",
    ",,,DOS,DOS,,,,,,,,DOS,,,,DOS,,,,,,WINDOWS,",
    ",,,DOSSHELL,EDIT,,,,,,,,MSD,,,,QBASIC,,,,,,WIN,",
    ",,,DOSSHELL,EDIT,,,,,,,,MSD,,,,QBASIC,,,,,,WIN,",
    ",,,DOSSHELL,EDIT,,,,,,,,MSD,,,,QBASIC,,,,,,WIN,",
    "Wivorank BOOT",
    "Wivorank Abruf",
    "Bootsystem 3",
    "Bootsystem 4",
    "Bootsystem 5",
    "Bootsystem 6",
    "Bootsystem 7",
    "Bootsystem 8",
    "Bootsystem 9",
    "Wivorank HELP",
    "10",
    "0",
    "1",
    "150",
    "2345,0.5",
    "0,1,1,1,1",
    "0,0.1,0,0,1",
    "10,0,0,0,0",
    "1,0,0,0,0",
    "0,0,0,0,0",
    "0"};

TEST(DefaultDataFile, FromVersionFiveOnTheMenusHoldTheSystemTools) {
  const TextLines lines = defaultDataFile(6);
  // The 33 lines of the head and 4500 lines of records.
  ASSERT_EQ(lines.size(), 4533u);
  EXPECT_EQ(TextLines(lines.begin(), lines.begin() + 33), kHeadWithSystemTools);
  EXPECT_EQ(defaultDataFile(5), lines);
}

TEST(DefaultDataFile, BelowVersionFiveTheMenusHoldPlainLetters) {
  const TextLines lines = defaultDataFile(4);
  ASSERT_EQ(lines.size(), 4533u);
  const std::string letters = "A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R,S,T,U,V,W,X";
  const std::string drives = "C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C";
  const std::string empty = ",,,,,,,,,,,,,,,,,,,,,,,";
  const TextLines menus = {letters, letters, letters, drives, drives, drives,
                           empty,   empty,   empty,   empty,  empty,  empty};
  EXPECT_EQ(TextLines(lines.begin(), lines.begin() + 12), menus);
  // The temporary data file lives until the whole expression has been evaluated, so its iterator
  // stays valid during the comparison.
  EXPECT_TRUE(std::equal(lines.begin() + 12, lines.end(), defaultDataFile(6).begin() + 12));
}

TEST(DefaultDataFile, TheAuthorIsTheFirstAddressAndEveryOtherSlotIsFree) {
  const TextLines lines = defaultDataFile(6);
  EXPECT_EQ(lines[33], "Herr");
  EXPECT_EQ(lines[34], "Ansgar Velmont");
  EXPECT_EQ(lines[38], "Programmautor \xAF Quillo \xAE");
  // These lines must be filled in, and "-" is the mark of a free slot.
  for (int i = 35; i < 38; ++i) {
    EXPECT_FALSE(lines[i].empty());
    EXPECT_NE(lines[i], "-");
  }
  EXPECT_TRUE(std::all_of(lines.begin() + 39, lines.end(), [](auto& l) { return l == "-"; }));
}

TEST(DefaultDataFile, LoadsAsTheDefaultDataSet) {
  const DataSet data = parseDataFile(joinTextLines(defaultDataFile(6)));
  EXPECT_EQ(data.menus[2][22], (MenuEntry{"WINDOWS", "C", "WINDOWS", "WIN"}));
  EXPECT_EQ(data.menus[0][0], (MenuEntry{"A", "C", "", ""}));
  EXPECT_EQ(data.bootNames[9], "Wivorank HELP");
  // Members not assigned here must come out of the parser equal to their defaults.
  Settings expected;
  expected.scrollSpeed = 10;
  expected.saverOn = 1;
  expected.saverCount = 150;
  expected.tonePitch = 2345;
  expected.toneLength = 0.5;
  expected.numLockOn = expected.exitPause = expected.messagePause = expected.launchPause = 1;
  expected.saverDelay = 0.1;
  expected.exitTonesOn = 1;
  expected.saverMaxRadius = 10;
  expected.toneOn = 1;
  expected.saverType = "0";
  EXPECT_EQ(data.settings, expected);
  EXPECT_EQ(data.addresses[0].name, "Ansgar Velmont");
  EXPECT_TRUE(data.addresses[1].isFree());
  EXPECT_EQ(data.appointments[499], (Appointment{"-", "-"}));
  EXPECT_EQ(data.memos[0], "-");
}

TEST(HelperBatchFiles, MatchTheirGoldenBytes) {
  EXPECT_EQ(joinTextLines(endBat()),
            dosText("@ECHO OFF\nCD\\\nCHKDSK/F\nDEFRAG C:/F\nCD\\\nCHKDSK/F\nCD\\\nDIR/W\n"));
  EXPECT_EQ(joinTextLines(xBat()), dosText("@ECHO OFF\nC:\nKEYB GR,,\nCD\\\n"));
  // The lines of X.BAT, followed by the change to the home directory and the start of the shell.
  EXPECT_EQ(joinTextLines(yBat()),
            dosText("@ECHO OFF\nC:\nKEYB GR,,\nCD\\\nCD\\tkv65\nWIVORANK\n"));
}

}  // namespace
}  // namespace wv
