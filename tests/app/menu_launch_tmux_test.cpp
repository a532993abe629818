/*
 * Starts the shell in a terminal on a prepared root, launches a menu entry and follows the result
 * in three places: the screen, the log and the file that the launched script writes. The log tells
 * the starts apart, as a start of the shell adds a line with a known text, which the test counts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/data_file.h"
#include "machine/machine_root.h"
#include "tests/app/host_process.h"
#include "tests/app/tmux_pane.h"
#include "tests/support/installed_data_file.h"
#include "tests/support/temp_folder.h"

namespace wv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::shellQuoted;

int occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  // The search goes on one character further, so overlapping matches count too: "aa" occurs three
  // times in "aaaa".
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Menu 1 in a terminal, entry A launched (a host script that writes a file), the shell back in
// menu 1 through the launch batch, and left with "9".
TEST(MenuLaunchInTerminal, LaunchesAProgramComesBackAndLeavesWithNine) {
  if (const std::string lacking = testing::tmuxTestLacks({"--root", "--display"}); !lacking.empty())
    GTEST_SKIP() << lacking;

  testing::TempFolder root;
  prepareMachineRoot(root.path());
  const fs::path driveC = root.path() / "drives" / "c";
  DataSet data = parseDataFile(testing::fileOf(testing::installedLines()));
  // Entry A of menu 1; the last field holds the program together with its arguments.
  data.menus[0][0] = {"Schreiber", "C", "PROGS", "schreib eins zwei"};
  testing::writeBytes(driveC / "tkv65" / "wivorank.ini", formatDataFile(data));
  // Created empty, so that the counts below cover only the starts of this test.
  testing::writeBytes(driveC / "tkv65" / "wivorank.log", "");
  fs::create_directory(driveC / "progs");
  testing::writeBytes(driveC / "progs" / "schreib", "#!/bin/sh\necho \"$PWD $*\" > lauf.txt\n");
  fs::permissions(driveC / "progs" / "schreib", fs::perms::owner_exec, fs::perm_options::add);
  const auto log = [&] { return testing::readBytes(driveC / "tkv65" / "wivorank.log"); };
  const std::string start = "Aktivierung von Wivorank V6.5 oder Boot-Vorgang";

  testing::TmuxPane pane;
  ASSERT_TRUE(pane.start(shellQuoted(WIVORANK_BINARY) + " --root " +
                         shellQuoted(root.path().string()) + " --display terminal"));
  ASSERT_TRUE(pane.waitForText("HYPER - START - SYSTEM")) << pane.screen();
  // \xC3\xBC is the UTF-8 form of the letter that CP437 has at \x81.
  ASSERT_TRUE(pane.waitForText(" 1. Men\xC3\xBC ")) << pane.screen();
  EXPECT_NE(pane.screen().find("A = Schreiber"), std::string::npos) << pane.screen();

  pane.type("a");
  const fs::path written = driveC / "progs" / "lauf.txt";
  ASSERT_TRUE(testing::waitUntil([&] { return fs::exists(written); }, 20s)) << pane.screen();
  // The second start line shows that the shell is back. Only then is the script's file read, as it
  // can exist before its text is complete.
  ASSERT_TRUE(testing::waitUntil([&] { return occurrences(log(), start) == 2; }, 20s)) << log();
  EXPECT_EQ(testing::readBytes(written), (driveC / "progs").string() + " eins zwei\n");
  ASSERT_TRUE(pane.waitForText("A = Schreiber")) << pane.screen();
  EXPECT_NE(log().find("C             PROGS         schreib eins zwei\r\n"), std::string::npos)
      << log();

  pane.type("9");
  ASSERT_TRUE(pane.waitForText("[exit 0]")) << pane.screen();
  // The first start and the return from the program make two; a third would mean that 9 had
  // started the shell again.
  EXPECT_EQ(occurrences(log(), start), 2) << "left without a new start";
}

}  // namespace
}  // namespace wv
