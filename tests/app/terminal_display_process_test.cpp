#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <string>

#include "tests/app/host_process.h"
#include "tests/support/temp_folder.h"

namespace wv {
namespace {

using namespace std::chrono_literals;
using testing::runHostCommand;
using testing::shellQuoted;

// A pane of a tmux server of its own. The program runs under a shell that reports its exit and
// keeps the pane open, so that the state the program left the terminal in can be read.
class TmuxPane {
 public:
  TmuxPane() : socket_("wivorank-display-test-" + std::to_string(::getpid())) {}
  ~TmuxPane() { tmux("kill-server"); }
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  bool start(const std::string& commandLine, int width, int height) {
    const std::string wrapped =
        "ulimit -c 0; " + commandLine + "; echo \"[exit $?]\"; exec sleep 600";
    return tmux("new-session -d -s display -x " + std::to_string(width) + " -y " +
                std::to_string(height) + " " + shellQuoted(wrapped) +
                " \\; set-option -t display status off")
        .succeeded();
  }
  void resize(int width, int height) {
    tmux("resize-window -t display -x " + std::to_string(width) + " -y " + std::to_string(height));
  }
  std::string screen() { return tmux("capture-pane -p -t display").output; }
  void type(const std::string& text) { tmux("send-keys -t display -l " + shellQuoted(text)); }
  void press(const std::string& key) { tmux("send-keys -t display " + key); }
  // A pane format such as #{alternate_on}.
  std::string query(const std::string& format) {
    std::string value = tmux("display-message -p -t display " + shellQuoted(format)).output;
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }

  bool waitForText(const std::string& text) {
    return testing::waitUntil([&] { return screen().find(text) != std::string::npos; }, 20s);
  }
  // The program's exit status as the shell reports it (128 + n for signal n).
  std::optional<int> waitForExit() {
    if (!waitForText("[exit ")) return std::nullopt;
    const std::string text = screen();
    return std::stoi(text.substr(text.find("[exit ") + 6));
  }
  // The program the pane's shell runs.
  pid_t programPid() {
    return pid_t(
        std::stoi(runHostCommand("pgrep -P " + query("#{pane_pid}") + " -x wivorank").output));
  }

 private:
  testing::HostCommandResult tmux(const std::string& arguments) {
    return runHostCommand("tmux -L " + socket_ + " " + arguments);
  }

  std::string socket_;
};

class TerminalDisplayProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!runHostCommand("tmux -V").succeeded()) GTEST_SKIP() << "tmux is not installed";
    const std::string lacking = testing::binaryLacks({"--boot", "--root", "--display"});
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
