#pragma once

#include <sys/wait.h>
#include <chrono>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <thread>

namespace wv::testing {

// What a shell command printed (standard output and error), and its exit status.
struct HostCommandResult {
  std::string output;
  int status = -1;
  bool succeeded() const { return status == 0; }
};

inline HostCommandResult runHostCommand(const std::string& command) {
  HostCommandResult result;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe))
    result.output.append(buffer, count);
  const int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// A word for the shell, in single quotes.
inline std::string shellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// Why the built binary cannot run a process test yet (it lacks one of `options`), or empty.
inline std::string binaryLacks(std::initializer_list<std::string_view> options) {
  const HostCommandResult help = runHostCommand(shellQuoted(WIVORANK_BINARY) + " --help");
  for (const std::string_view option : options)
    if (help.output.find(option) == std::string::npos)
      return "wivorank --help does not offer " + std::string(option) + " yet";
  return {};
}

// Polls `condition` until it holds or `limit` has passed: process tests run the real binary
// on the real clock.
template <class Condition>
bool waitUntil(Condition condition, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return condition();
}

}  // namespace wv::testing
