#include "console/console.h"
#include "console/kit.h"
#include "console/system.h"
#include "core/home_directory.h"
#include "core/launch_batch.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/shell_files.h"
#include "machine/host_file.h"

namespace wv {

Step launchEntry(Session& session) {
  Kit::waitMouseRelease();
  Kit::allowMouseCursor(false);
  System::runCommand("CD\\");
  System::runCommand("CD tkv65");
  enterHomeDirectory();
  // A full log is replaced in one step by its new first line, and the batch by its new
  // content, so that neither can be lost between a deletion and the new file.
  if (rotateFullLog()) session.logFull = "erreicht";
  logLaunch(session.curDrive, session.curDir, session.curProg);
  System::runCommand("smartdrv/c/q");
  writeWholeFile(hostPathOf("tkv65.bat"),
                 launchBatchText(session.curDrive, session.curDir, session.curProg));
  System::runCommand("smartdrv/c/q");
  System::runCommand("mode con rate=32 delay=1");
  Console::pause(session.data.settings.launchPause);
  Console::clear();
  return Step::end(ExitAndRun{"c:\\tkv65\\tkv65"});
}

}  // namespace wv
