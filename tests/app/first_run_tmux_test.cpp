/*
 * Runs the real binary twice in a tmux pane over one temporary root: the first run finds no
 * installation and is led through the rebuild, the second has to start from what the first one
 * wrote. In between, the files are checked on the host's file system.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/host_process.h"
#include "tests/app/tmux_pane.h"
#include "tests/support/temp_folder.h"

namespace wv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::shellQuoted;

// A new user's first start installs the shell; the next start shows program menu 1.
TEST(FirstRunInTerminal, InstallsAndTheNextStartShowsMenuOne) {
  if (const std::string why = testing::tmuxTestLacks({"--root"}); !why.empty()) GTEST_SKIP() << why;
  testing::TempFolder root;
  const std::string command = shellQuoted(WIVORANK_BINARY) + " --root " +
                              shellQuoted(root.path().string()) + " --display terminal";
  {
    testing::TmuxPane terminal;
    ASSERT_TRUE(terminal.start(command));
    ASSERT_TRUE(terminal.waitForText("Wivorank V6.5 Neuaufbau !", 20s)) << terminal.screen();
    // A small j is enough, as the confirmation upper-cases the key.
    terminal.type("j");
    ASSERT_TRUE(terminal.waitForText("Weiter mit Taste ESC !", 30s)) << terminal.screen();
    terminal.press("Escape");
    ASSERT_TRUE(terminal.waitForExit(30s).has_value()) << terminal.screen();
  }
  const fs::path home = root.path() / "drives" / "c" / "tkv65";
  for (const char* name :
       {"wivorank.ini", "end.bat", "x.bat", "y.bat", "autoexec.tkv", "config.tkv"}) {
    EXPECT_TRUE(fs::is_regular_file(home / name)) << name;
  }
  const std::string autoexec = testing::readBytes(root.path() / "drives" / "c" / "autoexec.bat");
  // The composed file has to end by starting the shell, with the CR LF line ends that
  // joinTextLines() writes.
  EXPECT_TRUE(autoexec.ends_with("CD\\\r\nCD\\TKV65\r\nWIVORANK\r\n")) << autoexec;

  testing::TmuxPane terminal;
  ASSERT_TRUE(terminal.start(command));
  EXPECT_TRUE(terminal.waitForText("HYPER - START - SYSTEM", 20s)) << terminal.screen();
  // The default menu has DOSSHELL only from system version 5 on.
  EXPECT_TRUE(terminal.waitForText("DOSSHELL", 5s)) << terminal.screen();
}

}  // namespace
}  // namespace wv
