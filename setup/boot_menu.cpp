/*
 * Shows the menu of ten boot configurations and carries out the choice. A digit key leads to a
 * message window, then to startup files composed from the matching store section, and then to a
 * closing screen or a restart of the machine. Screens hand over control by returning a Step, while
 * the session carries names and settings between them.
 */
#include <string>

#include "console/console.h"
#include "console/kit.h"
#include "console/system.h"
#include "core/shell.h"
#include "core/shell_files.h"
#include "setup/boot_stores.h"
#include "setup/setup.h"
#include "setup/startup_files.h"
#include "setup/time_and_date.h"

namespace wv {
namespace {

constexpr std::string_view kTitle = "  HAPPY BOOTING  OVERDRIVE  ";
constexpr std::string_view kWaiting = "     WAITING OF ACTION!     ";
constexpr std::string_view kEscape = "\x1B";
// The keys of the ten configurations in screen order: 1 to 5 left, 6 to 9 and 0 right.
constexpr std::string_view kBootKeys = "1234567890";

void drawBootMenu(Session& session) {
  drawFrame(session);
  // The literal is split after \x81 because the following c is a hex digit and would become part
  // of the escape.
  Console::printAt(24, 4, 7,
                   "               F\x81r einen Abbruch dr\x81"
                   "cken Sie die Taste ESC!               ");
  // The whole background turns with palette entry 0 until the loop sets it black again.
  Console::setColor(13, 211);
  Console::printAt(6, 26, 13, kTitle);
  for (int i = 0; i < 10; ++i) {
    // Five rows, two lines apart, in two columns: i = 7, key 8, lands at row 14, column 44.
    const int row = 10 + 2 * (i % 5), col = i < 5 ? 16 : 44;
    Console::printAt(row, col, 10,
                     " " + std::string(1, kBootKeys[i]) + " -" + std::string(16, ' '));
  }
  // The names go on after the labels, whose 16 trailing blanks would otherwise wipe them out. They
  // start five columns to the right of the label.
  for (int i = 0; i < 10; ++i) {
    const int row = 10 + 2 * (i % 5), col = i < 5 ? 21 : 49;
    Console::printAt(row, col, 14, session.data.bootNames[i]);
  }
}

// The caller alternates two colour pairs; the pause after each sets the pace of the blinking.
void blinkTitle(int titleColor, int waitingColor) {
  Console::printAt(6, 26, titleColor, kTitle);
  Console::printAt(26, 27, waitingColor, kWaiting);
  Console::pause(0.1);
}

}  // namespace

Step showBootMenu(Session& session) {
  settleInput();
  drawBootMenu(session);
  for (;;) {
    showTimeAndDate();
    blinkTitle(13, 1);
    blinkTitle(4, 9);
    const KeyString key = toUpperCp437(Console::readKey());
    // The size test comes first, so longer key strings, as special keys give, never match by their
    // first character.
    if (key.size() == 1 && kBootKeys.find(key[0]) != std::string_view::npos) {
      return bootConfiguration(session, key[0]);
    }
    if (key == kEscape) return Step::to(warmRestart);
  }
}

Step bootConfiguration(Session& session, char key) {
  Console::setTextMode();
  Kit::flushKeyboard();
  Kit::hideMouse();
  const std::string choice(1, key);
  logEvent("Wivorank Boot-Vorgang mit Einstellung " + choice);
  Console::clear();
  Kit::openWindow(8, 10, 10, 60, 112, Kit::kDoubleFrame, false);
  Kit::windowCenterText(2, "Wivorank V6.5");
  Kit::windowCenterText(6, "Bootet mit Einstellung " + choice);
  // The pause length is read from the session here, before restartMachine resets it.
  Console::pause(session.data.settings.messagePause);
  Kit::closeWindow();
  composeStartupFiles(key);
  return afterComposition(session);
}

// The key picks the section by name: '3' reads BOOT3.
void composeStartupFiles(char key) {
  replaceStartupFiles(bootSection(key));
}

// Decides by the session's rebuild state, so this must run before that state is reset.
Step afterComposition(Session& session) {
  if (session.afterRebuild == 1) return Step::to(showRebuildClosingScreen);
  return restartMachine(session);
}

Step restartMachine(Session& session) {
  // The disk cache is written out before the reboot step is returned.
  System::runCommand("smartdrv/c/q");
  // Drops all session state, names and settings included; nothing after this may rely on earlier
  // values.
  session = Session{};
  Console::clear();
  // The video model has no cursor shape to set: the boot's text mode shows the standard one.
  System::runCommand("mode con rate=32 delay=1");
  return Step::end(RebootMachine{});
}

}  // namespace wv
