#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/app/host_process.h"
#include "tests/app/tmux_pane.h"
#include "tests/support/temp_folder.h"

namespace wv {
namespace {

using testing::shellQuoted;
using testing::TmuxPane;

class TerminalDisplayProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string lacking = testing::tmuxTestLacks({"--boot", "--root", "--display"});
    if (!lacking.empty()) GTEST_SKIP() << lacking;
  }
  std::string bootCommand() const {
    return shellQuoted(WIVORANK_BINARY) + " --boot --root " + shellQuoted(root.path().string()) +
           " --display terminal";
  }
  // Nothing the program switched on is left on: the alternate screen, mouse reporting, a
  // hidden cursor.
  void expectTerminalRestored() {
    EXPECT_EQ(pane.query("#{alternate_on} #{mouse_any_flag} #{mouse_standard_flag}"), "0 0 0");
    EXPECT_EQ(pane.query("#{cursor_flag}"), "1");
  }

  testing::TempFolder root;
  TmuxPane pane;
};

TEST_F(TerminalDisplayProcessTest, ThePromptTakesDirEchoAndExit) {
  ASSERT_TRUE(pane.start(bootCommand(), 80, 30));
  ASSERT_TRUE(pane.waitForText("C:\\>")) << pane.screen();
  pane.type("DIR");
  pane.press("Enter");
  ASSERT_TRUE(pane.waitForText("Verzeichnis von C:\\")) << pane.screen();
  EXPECT_TRUE(pane.waitForText("AUTOEXEC BAT")) << pane.screen();
  pane.type("ECHO Grüße");
  pane.press("Enter");
  ASSERT_TRUE(pane.waitForText("\nGrüße\n")) << pane.screen();
  pane.type("EXIT");
  pane.press("Enter");
  EXPECT_EQ(pane.waitForExit(), 0) << pane.screen();
  expectTerminalRestored();
}

// More keys than the 15-key buffer holds, arriving at once as a paste does: none may be lost.
TEST_F(TerminalDisplayProcessTest, APastedLongLineArrivesWhole) {
  ASSERT_TRUE(pane.start(bootCommand(), 80, 30));
  ASSERT_TRUE(pane.waitForText("C:\\>")) << pane.screen();
  pane.type("ECHO abcdefghijklmnopqrstuvwxyz0123456789");
  pane.press("Enter");
  EXPECT_TRUE(pane.waitForText("\nabcdefghijklmnopqrstuvwxyz0123456789\n")) << pane.screen();
}

TEST_F(TerminalDisplayProcessTest, ATooSmallTerminalShowsANoticeUntilItIsLargeEnough) {
  ASSERT_TRUE(pane.start(bootCommand(), 60, 20));
  ASSERT_TRUE(pane.waitForText("Terminal zu klein: 80 x 25 Zeichen benötigt")) << pane.screen();
  pane.resize(80, 30);
  ASSERT_TRUE(pane.waitForText("C:\\>")) << pane.screen();
  EXPECT_EQ(pane.screen().find("Terminal zu klein"), std::string::npos);
}

// The ways out that skip the program's own ending: a termination request, the terminal
// hanging up, a crash.
class TerminalDisplaySignalTest : public TerminalDisplayProcessTest,
                                  public ::testing::WithParamInterface<int> {};

// How the shell reports the program's end by `signal`: 128 plus its number, except that the
// sanitizer build's own handler takes a crash and ends the program with status 1.
int exitStatusAfter(int signal) {
#if defined(__SANITIZE_ADDRESS__)
  if (signal == SIGSEGV) return 1;
#endif
  return 128 + signal;
}

TEST_P(TerminalDisplaySignalTest, LeavesTheTerminalAsItWas) {
  const int signal = GetParam();
  ASSERT_TRUE(pane.start(bootCommand(), 80, 30));
  ASSERT_TRUE(pane.waitForText("C:\\>")) << pane.screen();
  ASSERT_EQ(pane.query("#{alternate_on}"), "1");
  ASSERT_EQ(::kill(pane.programPid(), signal), 0);
  EXPECT_EQ(pane.waitForExit(), exitStatusAfter(signal)) << pane.screen();
  expectTerminalRestored();
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalDisplaySignalTest,
                         ::testing::Values(SIGTERM, SIGHUP, SIGSEGV, SIGABRT));

}  // namespace
}  // namespace wv
