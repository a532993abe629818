/*
 * Brings keyboard and mouse into a known state before a screen is drawn, and paints the clock line
 * from two separate calls for time and date.
 */
#include "setup/setup_screens.h"

#include "console/console.h"
#include "console/kit.h"
#include "console/system.h"
#include "core/activity_log.h"
#include "machine/machine.h"

namespace wv {

void startScreen() {
  Kit::flushKeyboard();
  Kit::hideMouse();
  Kit::waitMouseRelease();
  Kit::allowMouseCursor(false);
}

void showTimeAndDate() {
  Console::setColor(15, 0);
  Console::printAt(22, 20, 15, System::timeText());
  Console::printAt(22, 58, 15, logDate(machine().clock().now()));
}

}  // namespace wv
