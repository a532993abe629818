#pragma once

#include "core/session.h"
#include "core/step.h"

// Installation and boot management: the rebuild, the boot manager and the uninstall.
namespace wv {

Step rebuild(Session& session);
Step showBootMenu(Session& session);
// Logs, shows the notice window, composes the start-up files and restarts the machine.
Step bootConfiguration(Session& session, char key);
// Rewrites C:\AUTOEXEC.BAT and C:\CONFIG.SYS from section `key` of the two stores; both new
// files are complete before either old one is touched.
void composeStartupFiles(Session& session, char key);
Step restartMachine(Session& session);
Step uninstall(Session& session);

}  // namespace wv
