#pragma once

#include <filesystem>
#include <string>

namespace wv {

// What the command line asks for.
struct AppOptions {
  std::string root;     // empty: $WIVORANK_ROOT or the XDG data folder
  std::string display;  // "sdl", "terminal", "headless" or empty for the default choice
  bool boot = false;    // power the machine on instead of starting the shell directly
  std::filesystem::path script;
  std::filesystem::path screenshot;
};

// Sets the machine up and runs it until it ends; the process's exit code.
int runApp(const AppOptions& options);

}  // namespace wv
