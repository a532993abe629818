#pragma once

#include "core/session.h"
#include "core/step.h"
#include "machine/runtime_error.h"

// The shell core: start-up, the program menus, the launch and the ways out, and the screen
// pieces every module shares.
namespace wv {

// Start-up from its first step, and the warm restart from its second.
Step startShell(Session& session);
Step warmRestart(Session& session);

Step showMenu1(Session& session);
Step showMenu2(Session& session);
Step showMenu3(Session& session);

Step launchEntry(Session& session);
Step exitSequence(Session& session);
Step denyAccess(Session& session);
Step leaveToDrive(Session& session, char drive);
// The program-wide error handler that every loadData installs.
Step fatalError(Session& session, const RuntimeError& error);

// Screen pieces.
void drawFrame(Session& session);
void drawClockLine(Session& session);
void drawEntryGrid(Session& session);
void confirmTone(Session& session);
void clearMessageLine();

}  // namespace wv
