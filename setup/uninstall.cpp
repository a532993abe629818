/*
 * Removes the shell after two confirmations and ends with the machine's restart. uninstall() shows
 * how to answer the prompt of DEL, puts the start-up files back from the Original section and only
 * then deletes the installation directory, since the stores it reads from lie there. A refusal at
 * either question leads to the warm restart with no file changed.
 */
#include <string>

#include "console/console.h"
#include "console/kit.h"
#include "console/system.h"
#include "core/shell.h"
#include "setup/boot_stores.h"
#include "setup/setup.h"
#include "setup/startup_files.h"
#include "setup/time_and_date.h"

namespace wv {
namespace {

constexpr std::string_view kEscape = "\x1B";
constexpr std::string_view kPasswordFile = "c:\\dos\\wivorank.id";

// Escape cancels, J goes on; the clock is kept running meanwhile.
bool firstConfirmation() {
  for (;;) {
    showTimeAndDate();
    Console::printAt(6, 29, 12, "  Wivorank OVERKILL  ");
    Console::pause(0.1);
    Console::printAt(6, 29, 4, "  Wivorank OVERKILL  ");
    Console::pause(0.1);
    Console::printAt(13, 9, 12,
                     " Wollen Sie Wivorank V6.5 l\x94schen? Taste J oder ESC dr\x81"
                     "cken! ");
    const KeyString key = toUpperCp437(Console::readKey());
    if (key == kEscape) return false;
    if (key == "J") return true;
  }
}

// Only J goes on: any other key cancels.
bool secondConfirmation() {
  constexpr std::string_view question =
      " Wollen Sie wirklich Wivorank V6.5 l\x94schen? Taste J aktiviert L\x94schung !!! ";
  Console::printAt(24, 4, 7,
                   "                Jede andere Taste bewirkt einen Abbruch !!                ");
  for (;;) {
    Console::printAt(13, 3, 12, question);
    Console::pause(0.1);
    Console::printAt(13, 3, 4, question);
    Console::pause(0.1);
    const KeyString key = toUpperCp437(Console::readKey());
    // An empty key means that none was pressed, so the question goes on blinking until there is an
    // answer.
    if (!key.empty()) return key == "J";
  }
}

// Tells the user how to answer the question of DEL *.*; the commands' output follows below.
void showRemovalNotice() {
  Console::clear();
  Console::setColor(12);
  Console::print({"Dr\x81"
                  "cken Sie bei Aufforderung die Taste J und best\x84tigen mit RETURN !"},
                 Console::newline);
  Console::setColor(14);
  Console::print({""}, Console::newline);
  Console::print({"Sollte ihr System danach nicht selbst\x84ndig starten, dr\x81"
                  "cken Sie ihre"},
                 Console::newline);
  Console::print({"Reset-Taste am Computer oder schalten aus und wieder ein um zu booten!"},
                 Console::newline);
  Console::setColor(15);
  Console::print({""}, Console::newline);
}

void removeInstallation() {
  if (Kit::fileExists(kPasswordFile)) {
    // DEL passes over hidden and system files, so these attributes have to go first.
    System::runCommand("attrib -h -s " + std::string(kPasswordFile));
    System::runCommand("del " + std::string(kPasswordFile));
  }
  // DEL *.* works on the current directory, and RD removes only an empty directory that is not the
  // current one; hence a change of directory before each.
  for (const char* command : {"cd\\tkv65", "del *.*", "cd\\", "rd tkv65"}) {
    System::runCommand(command);
  }
}

}  // namespace

Step uninstall(Session& session) {
  settleInput();
  Console::clear();
  drawFrame(session);
  if (!firstConfirmation() || !secondConfirmation()) return Step::to(warmRestart);
  showRemovalNotice();
  // A missing store raises an error here, while the installation is still complete.
  replaceStartupFiles(kOriginalSection);
  removeInstallation();
  Console::setTextMode();
  return restartMachine(session);
}

}  // namespace wv
