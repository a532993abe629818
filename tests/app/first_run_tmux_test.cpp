#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/temp_folder.h"

namespace wv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What a shell command printed, and whether it succeeded.
struct CommandResult {
  std::string output;
  bool succeeded = false;
};

CommandResult runHostCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe)) {
    result.output.append(buffer, count);
  }
  result.succeeded = ::pclose(pipe) == 0;
  return result;
}

std::string quoted(const std::string& text) {
  return "'" + text + "'";
}

// The binary in an 80 x 30 terminal of a tmux server of its own.
class TmuxTerminal {
 public:
  TmuxTerminal() : socket_("wivorank-test-" + std::to_string(::getpid())) {}
  ~TmuxTerminal() { tmux("kill-server"); }

  bool start(const std::string& commandLine) {
    return tmux("new-session -d -s shell -x 80 -y 30 " + quoted(commandLine)).succeeded &&
           tmux("set-option -t shell status off").succeeded;
  }
  std::string screen() { return tmux("capture-pane -p -t shell").output; }
  void sendKeys(const std::string& keys) { tmux("send-keys -t shell " + keys); }
  bool running() { return tmux("has-session -t shell").succeeded; }

  // Polls the screen until it shows `text` or the time is up.
  bool waitForText(const std::string& text, std::chrono::seconds limit) {
    return waitUntil([&] { return screen().find(text) != std::string::npos; }, limit);
  }
  bool waitForEnd(std::chrono::seconds limit) {
    return waitUntil([&] { return !running(); }, limit);
  }

 private:
  template <class Condition>
  static bool waitUntil(Condition condition, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      if (condition()) return true;
      std::this_thread::sleep_for(100ms);
    }
    return condition();
  }

  CommandResult tmux(const std::string& arguments) {
    return runHostCommand("tmux -L " + socket_ + " " + arguments);
  }

  std::string socket_;
};

std::string whyNotRunnable() {
  if (!runHostCommand("tmux -V").succeeded) return "tmux is not installed";
  const CommandResult help = runHostCommand(quoted(WIVORANK_BINARY) + " --help");
  if (help.output.find("--root") == std::string::npos) {
    return "wivorank --help does not offer --root yet";
  }
  return {};
}

// A new user's first start installs the shell; the next start shows program menu 1.
TEST(FirstRunInTerminal, InstallsAndTheNextStartShowsMenuOne) {
  if (const std::string why = whyNotRunnable(); !why.empty()) GTEST_SKIP() << why;
  testing::TempFolder root;
  const std::string command =
      quoted(WIVORANK_BINARY) + " --root " + quoted(root.path().string()) + " --display terminal";
  {
    TmuxTerminal terminal;
    ASSERT_TRUE(terminal.start(command));
    ASSERT_TRUE(terminal.waitForText("Wivorank V6.5 Neuaufbau !", 20s)) << terminal.screen();
    terminal.sendKeys("j");
    ASSERT_TRUE(terminal.waitForText("Weiter mit Taste ESC !", 30s)) << terminal.screen();
    terminal.sendKeys("Escape");
    ASSERT_TRUE(terminal.waitForEnd(30s)) << terminal.screen();
  }
  const fs::path home = root.path() / "drives" / "c" / "tkv65";
  for (const char* name :
       {"wivorank.ini", "end.bat", "x.bat", "y.bat", "autoexec.tkv", "config.tkv"}) {
    EXPECT_TRUE(fs::is_regular_file(home / name)) << name;
  }
  const std::string autoexec = testing::readBytes(root.path() / "drives" / "c" / "autoexec.bat");
  EXPECT_TRUE(autoexec.ends_with("CD\\\r\nCD\\TKV65\r\nWIVORANK\r\n")) << autoexec;

  TmuxTerminal terminal;
  ASSERT_TRUE(terminal.start(command));
  EXPECT_TRUE(terminal.waitForText("HYPER - START - SYSTEM", 20s)) << terminal.screen();
  EXPECT_TRUE(terminal.waitForText("DOSSHELL", 5s)) << terminal.screen();
}

}  // namespace
}  // namespace wv
