/*
 * Passes command lines to the machine's installed interpreter and formats its clock. Each text
 * comes from a single reading of the clock, so its parts belong to the same moment.
 */
#include "console/system.h"

#include <fmt/format.h>

#include "console/console.h"
#include "machine/machine.h"

namespace wv::System {

void runCommand(const std::string& line) {
  // A copy: the command may install another interpreter while it runs.
  const Machine::CommandRunner runner = machine().commandRunner();
  if (runner) {
    runner(line);
    return;
  }
  // Reached only without a runner; the line itself is then ignored.
  Console::print({"Befehl oder Dateiname nicht gefunden"}, Console::newline);
}

std::string dateText() {
  const DateTime now = machine().clock().now();
  return fmt::format("{:02}-{:02}-{:04}", now.month, now.day, now.year);
}

std::string timeText() {
  const DateTime now = machine().clock().now();
  return fmt::format("{:02}:{:02}:{:02}", now.hour, now.minute, now.second);
}

}  // namespace wv::System
