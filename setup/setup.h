#pragma once

#include "core/session.h"
#include "core/step.h"
#include "machine/runtime_error.h"

// Installation and boot management: the rebuild, the boot manager and the uninstall.
namespace wv {

// Installs the shell afresh: data file, helper batch files, boot stores and configuration 1
// in the start-up files; ends through the exit sequence or, after a failure, the notice.
Step rebuild(Session& session);
// The rebuild's own error handler: the failure notice, then the program ends.
Step showRebuildFailure(Session& session, const RuntimeError& error);
// The screen after a finished rebuild: waits for Escape, then the exit sequence.
Step showRebuildClosingScreen(Session& session);

Step showBootMenu(Session& session);
// Logs, shows the notice window, composes the start-up files and restarts the machine.
Step bootConfiguration(Session& session, char key);
// Rewrites C:\AUTOEXEC.BAT and C:\CONFIG.SYS from section `key` ("1"-"9", "0") of the two
// stores; both new files are complete before either old one is touched.
void composeStartupFiles(char key);
// Where the shell goes once the start-up files are composed: the rebuild's closing screen
// when the rebuild had them composed (afterRebuild 1), else the restart.
Step afterComposition(Session& session);
// Ends the shell run with the machine's reboot.
Step restartMachine(Session& session);

Step uninstall(Session& session);

}  // namespace wv
