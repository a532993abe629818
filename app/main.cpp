/*
 * Collects the command line into an AppOptions and hands it to wv::runApp, whose result becomes
 * the process's exit code. The machine itself is set up behind that call; an option left out keeps
 * its empty or false default, which runApp and the code it calls resolve.
 */
#include <CLI/CLI.hpp>

#include "app/wivorank_app.h"

int main(int argc, char** argv) {
  CLI::App app{"Wivorank: a German DOS menu shell on a small emulated PC"};
  app.set_version_flag("--version", "wivorank 6.5");
  wv::AppOptions options;
  app.add_option(
      "--root", options.root,
      "Folder the machine lives in (default: $WIVORANK_ROOT or $XDG_DATA_HOME/wivorank)");
  app.add_option("--display", options.display,
                 "Where the screen is shown (default: sdl with a display server, else terminal, "
                 "else headless)")
      ->check(CLI::IsMember({"sdl", "terminal", "headless"}));
  app.add_flag("--boot", options.boot,
               "Power the machine on (CONFIG.SYS, AUTOEXEC.BAT, the C:\\> prompt) instead of "
               "starting the shell");
  app.add_option("--script", options.script,
                 "Scripted input, one event a line (key, text, mouse, wait, screen, png)")
      ->check(CLI::ExistingFile);
  app.add_option("--screenshot", options.screenshot,
                 "Write the picture shown when the program ends as a PNG file");
  // The macro returns from main by itself for help, version or a rejected argument, so runApp is
  // reached only with options that passed the checks above.
  CLI11_PARSE(app, argc, argv);
  return wv::runApp(options);
}
