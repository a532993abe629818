/*
 * Leaves the shell for another drive: the switch is logged first, then screen, disk cache and
 * directory are put in order, and the run ends with the drive change as its last command, "A:" for
 * 'A'.
 */
#include <string>

#include "console/console.h"
#include "console/system.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/shell_files.h"

namespace wv {

Step leaveToDrive(Session&, char drive) {
  settleInput();
  logEvent(std::string("Laufwerk ") + drive + " aktiviert");
  Console::clear();
  System::runCommand("smartdrv/c/q");
  System::runCommand("mode con rate=32 delay=1");
  System::runCommand("cd\\");
  return Step::end(ExitAndRun{std::string(1, drive) + ":"});
}

}  // namespace wv
