#pragma once

#include <optional>

#include "core/session.h"
#include "core/step.h"
#include "machine/runtime_error.h"

// The shell core: start-up, the program menus, the launch and the ways out, and the screen
// pieces every module shares.
namespace wv {

// Start-up from its first step, and the warm restart from its second.
Step startShell(Session& session);
Step warmRestart(Session& session);
// The end of start-up once the password gate has let the user in: the data file is read
// again, then the appointment analyser or program menu 1.
Step continueStartup(Session& session);

Step showMenu1(Session& session);
Step showMenu2(Session& session);
Step showMenu3(Session& session);
// Key 8 of the program menus: the appointment analyser on or off, saved, then menu 1.
Step switchAnalyser(Session& session);

Step launchEntry(Session& session);
Step exitSequence(Session& session);
Step denyAccess(Session& session);
Step leaveToDrive(Session& session, char drive);
// The program-wide error handler that every loadData installs.
Step fatalError(Session& session, const RuntimeError& error);

// How every screen starts: typed-ahead keys discarded, the pointer hidden, no button held,
// the pointer forbidden.
void settleInput();

// Screen pieces.
void drawFrame(Session& session);
void drawClockLine(Session& session);
void drawEntryGrid(Session& session);
// Moves the key legend on and paints it; the step is where the shell goes instead of staying
// in the menu (the screen saver), if anywhere.
std::optional<Step> tickLegend(Session& session);
void confirmTone(Session& session);
void clearMessageLine();

}  // namespace wv
