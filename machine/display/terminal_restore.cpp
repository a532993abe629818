#include "machine/display/terminal_restore.h"

#include <curses.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>

namespace wv {
namespace {

// Written straight to the terminal, past the buffers of curses and stdio, so that they
// arrive in order with what curses wrote before.
constexpr char kMouseMotionOn[] = "\033[?1003h";
constexpr char kMouseMotionOff[] = "\033[?1003l";

constexpr std::array<int, 9> kSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                                         SIGBUS,  SIGFPE, SIGILL, SIGABRT};

std::atomic<bool> inCursesMode{false};
std::atomic<bool> mouseMotionOn{false};
std::array<struct sigaction, kSignals.size()> previous;
std::array<bool, kSignals.size()> installed{};

extern "C" void restoreThenPassOn(int signal) {
  TerminalRestore::leave();
  // With the action it had before, raised again, the signal does what it would have done
  // without us: mostly end the process.
  for (std::size_t i = 0; i < kSignals.size(); ++i)
    if (kSignals[i] == signal) sigaction(signal, &previous[i], nullptr);
  std::raise(signal);
}

template <std::size_t N>
void writeToTerminal(const char (&sequence)[N]) {
  [[maybe_unused]] const auto written = write(STDOUT_FILENO, sequence, N - 1);
}

extern "C" void restoreAtExit() {
  TerminalRestore::leave();
}

}  // namespace

TerminalRestore::TerminalRestore() {
  static const bool registered = [] { return std::atexit(restoreAtExit) == 0; }();
  (void)registered;
  struct sigaction action {};
  action.sa_handler = restoreThenPassOn;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_NODEFER;  // so that the signal raised again is delivered at once
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    sigaction(kSignals[i], nullptr, &previous[i]);
    // A signal the process was told to ignore (nohup) stays ignored.
    installed[i] = previous[i].sa_handler != SIG_IGN;
    if (installed[i]) sigaction(kSignals[i], &action, nullptr);
  }
}

TerminalRestore::~TerminalRestore() {
  for (std::size_t i = 0; i < kSignals.size(); ++i)
    if (installed[i]) sigaction(kSignals[i], &previous[i], nullptr);
}

void TerminalRestore::entered() {
  inCursesMode = true;
}

void TerminalRestore::reportMouseMotion() {
  mouseMotionOn = true;
  writeToTerminal(kMouseMotionOn);
}

void TerminalRestore::leave() {
  if (!inCursesMode.exchange(false)) return;
  endwin();
  if (mouseMotionOn.exchange(false)) writeToTerminal(kMouseMotionOff);
}

}  // namespace wv
