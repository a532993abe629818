/*
 * Paints the clock line in one go; a screen that wants it running has to call again.
 */
#include "setup/time_and_date.h"

#include "console/console.h"
#include "console/system.h"
#include "core/activity_log.h"
#include "machine/machine.h"

namespace wv {

void showTimeAndDate() {
  Console::setColor(15, 0);
  Console::printAt(22, 20, 15, System::timeText());
  Console::printAt(22, 58, 15, logDate(machine().clock().now()));
}

}  // namespace wv
