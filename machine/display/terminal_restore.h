#pragma once

namespace wv {

// Gives the terminal back as the program found it on the ways out that skip destructors:
// exit() and the signals that end the process (SIGTERM, SIGHUP, SIGINT, SIGQUIT and the
// crash signals). Their handlers restore the terminal, then let the signal take its course.
class TerminalRestore {
 public:
  TerminalRestore();   // installs the handlers
  ~TerminalRestore();  // puts the previous handlers back
  TerminalRestore(const TerminalRestore&) = delete;
  TerminalRestore& operator=(const TerminalRestore&) = delete;

  // curses has the terminal: the handlers restore it.
  static void entered();
  // Has the terminal report mouse motion too (xterm mode 1003, which curses does not switch
  // itself); leave() switches it off again.
  static void reportMouseMotion();
  // Ends curses mode, once; safe to call again and from the handlers.
  static void leave();
};

}  // namespace wv
