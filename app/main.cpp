#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
  CLI::App app{"Wivorank: a German DOS menu shell on a small emulated PC"};
  app.set_version_flag("--version", "wivorank 6.5");
  CLI11_PARSE(app, argc, argv);
  return 0;
}
