#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "tests/app/host_process.h"

namespace wv::testing {

// Why a tmux process test cannot run here (no tmux, or the built binary lacks one of
// `options`), or empty.
inline std::string tmuxTestLacks(std::initializer_list<std::string_view> options) {
  if (!runHostCommand("tmux -V").succeeded()) return "tmux is not installed";
  return binaryLacks(options);
}

// A pane of a tmux server of its own. The program runs under a shell that reports its exit and
// keeps the pane open, so that the screen and the state the program left the terminal in can
// still be read.
class TmuxPane {
 public:
  static constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(20);

  TmuxPane() : socket_("wivorank-tmux-test-" + std::to_string(::getpid())) {}
  ~TmuxPane() { tmux("kill-server"); }
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  bool start(const std::string& commandLine, int width = 80, int height = 30) {
    const std::string wrapped =
        "ulimit -c 0; " + commandLine + "; echo \"[exit $?]\"; exec sleep 600";
    return tmux("new-session -d -s pane -x " + std::to_string(width) + " -y " +
                std::to_string(height) + " " + shellQuoted(wrapped) +
                " \\; set-option -t pane status off")
        .succeeded();
  }
  void resize(int width, int height) {
    tmux("resize-window -t pane -x " + std::to_string(width) + " -y " + std::to_string(height));
  }
  std::string screen() { return tmux("capture-pane -p -t pane").output; }
  // Types `text` as it stands.
  void type(const std::string& text) { tmux("send-keys -t pane -l " + shellQuoted(text)); }
  // Presses a key by its tmux name, such as Enter or Escape.
  void press(const std::string& key) { tmux("send-keys -t pane " + key); }
  // A pane format such as #{alternate_on}.
  std::string query(const std::string& format) {
    std::string value = tmux("display-message -p -t pane " + shellQuoted(format)).output;
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }

  bool waitForText(const std::string& text, std::chrono::milliseconds limit = kPatience) {
    return waitUntil([&] { return screen().find(text) != std::string::npos; }, limit);
  }
  // The program's exit status as the shell reports it (128 + n for signal n).
  std::optional<int> waitForExit(std::chrono::milliseconds limit = kPatience) {
    if (!waitForText("[exit ", limit)) return std::nullopt;
    const std::string text = screen();
    return std::stoi(text.substr(text.find("[exit ") + 6));
  }
  // The program the pane's shell runs.
  pid_t programPid() {
    return pid_t(
        std::stoi(runHostCommand("pgrep -P " + query("#{pane_pid}") + " -x wivorank").output));
  }

 private:
  HostCommandResult tmux(const std::string& arguments) {
    return runHostCommand("tmux -L " + socket_ + " " + arguments);
  }

  std::string socket_;
};

}  // namespace wv::testing
