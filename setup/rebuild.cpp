/*
 * Runs a fresh installation from the question to the closing screen. After the user agrees,
 * install() changes into the installation directory, writes the data file and batch files there
 * and leaves the boot stores to the end. The stores take in the start-up files as they are, and
 * composeStartupFiles() then overwrites those files from the stores, so these two must keep their
 * order. The session carries showRebuildFailure() as its handler for errors raised on the way.
 */
#include <string>

#include "console/console.h"
#include "console/kit.h"
#include "console/system.h"
#include "core/shell.h"
#include "core/shell_files.h"
#include "machine/host_file.h"
#include "machine/machine.h"
#include "machine/runtime_error.h"
#include "setup/boot_stores.h"
#include "setup/installation_files.h"
#include "setup/setup.h"
#include "setup/startup_files.h"

namespace wv {
namespace {

constexpr std::string_view kEscape = "\x1B";

// Shows a progress text on row 20 over the previous one and gives the user time to read it.
void announce(int col, std::string_view text, double seconds) {
  Console::printAt(20, col, 12, text);
  Console::pause(seconds);
}

// A bare name such as "x.bat" lands in the current directory, which install() has set; the boot
// stores come with their full path.
void writeInstallationFile(std::string_view name, const TextLines& lines) {
  writeWholeFile(hostPathOf(name), joinTextLines(lines));
}

TextLines startupFileLines(std::string_view dosPath) {
  return splitTextLines(readWholeFile(hostPathOf(dosPath)));
}

// True when the user confirms; false for N or Escape.
bool confirmRebuild() {
  Console::printAt(12, 27, 14, "Wivorank V6.5 Neuaufbau !");
  Console::printAt(15, 22, 3, "Ausf\x81hrung bitte best\x84tigen ? (J/N)");
  // The literal is split after \x81 because a hex escape takes in every hex digit that follows,
  // and the b of "berschrieben" is one.
  Console::printAt(20, 14, 4,
                   "Alle bisherigen Wivorank-Daten werden \x81"
                   "berschrieben!");
  for (;;) {
    // Upper-casing lets a small j or n count as well; other keys are ignored and the loop reads
    // again.
    const KeyString key = toUpperCp437(Console::readKey());
    if (key == "J") return true;
    if (key == "N" || key == kEscape) return false;
  }
}

// Both stores are built before either is written, so a missing start-up file leaves the
// stores of an earlier installation as they were.
void writeBootStores() {
  const bool withWindows = Kit::fileExists("c:\\windows\\win.ini");
  const TextLines autoexec = autoexecStore(startupFileLines(kAutoexecBat), withWindows);
  const TextLines config = configStore(startupFileLines(kConfigSys), withWindows);
  writeInstallationFile(kAutoexecStore, autoexec);
  writeInstallationFile(kConfigStore, config);
}

void install() {
  // Done first, so that a version that is no number raises its error before any file is written.
  const int dosMajor = roundedDosMajor(Kit::dosVersion());
  Console::printAt(20, 10, 10, "              Wivorank wird neu installiert !              ");
  Console::pause(2);
  System::runCommand("cd\\");
  System::runCommand("C:");
  // The directory has to exist already: it is not created here, and without it the rebuild stops
  // before the first write.
  if (!machine().drives().changeDirectory("\\" + std::string(kInstallDir))) {
    raiseError(kPathNotFound, "\\" + std::string(kInstallDir));
  }
  announce(20,
           "           Schreibe Men\x81"
           "datei          ",
           2);
  writeInstallationFile("wivorank.ini", defaultDataFile(dosMajor));
  announce(23, "        Schreibe END. BAT        ", 1);
  writeInstallationFile("end.bat", endBat());
  announce(23, "         Schreibe X. BAT        ", 1);
  writeInstallationFile("x.bat", xBat());
  announce(23, "         Schreibe Y. BAT        ", 1);
  writeInstallationFile("y.bat", yBat());
  announce(23, "       Schreibe SYSTEMDATEN       ", 1);
  writeBootStores();
}

}  // namespace

Step rebuild(Session& session) {
  settleInput();
  // Every setting reads 0 until the data file is loaded again.
  session = Session{};
  // Has to follow the reset above, which would clear the handler again, and to precede the switch
  // to graphics mode, the failure that the notice names as the likely one.
  session.errorHandler = showRebuildFailure;
  Console::clear();
  Console::setGraphicsMode();
  logEvent("Neuaufbau von Wivorank V6.5");
  if (!confirmRebuild()) {
    // No file has been written at this point; declining costs only the session's state.
    System::runCommand("mode con rate=32 delay=1");
    return Step::to(exitSequence);
  }
  install();
  // afterComposition() goes by this mark when it chooses the closing screen over the restart.
  session.afterRebuild = 1;
  composeStartupFiles('1');
  return afterComposition(session);
}

Step showRebuildClosingScreen(Session&) {
  Console::clear();
  // /c makes SMARTDrive write out its cached data, which has to reach the disk before the user is
  // asked to reset.
  System::runCommand("smartdrv/c/q");
  Console::printAt(11, 11, 12, "     Neuaufbau der Wivorank V6.5 ist abgeschlossen !     ");
  Console::printAt(13, 19, 14, "Um alle Systemvoraussetzungen zu erf\x81llen,");
  Console::printAt(15, 19, 14, "ist ein BOOT-Vorgang (Reset) auszuf\x81hren !");
  Console::printAt(18, 29, 10, "Weiter mit Taste ESC !");
  while (Console::readKey() != kEscape) {
  }
  Console::print({""}, Console::newline);
  System::runCommand("smartdrv/c/q");
  System::runCommand("c:");
  System::runCommand("cd\\");
  return Step::to(exitSequence);
}

// The error is not looked at: a missing directory and an unsuitable graphics card give the same
// notice.
Step showRebuildFailure(Session& session, const RuntimeError&) {
  static constexpr std::string_view kNotice[] = {"",
                                                 "INFO",
                                                 "====",
                                                 "",
                                                 "Leider kann auf Ihrem Computer",
                                                 "",
                                                 "WIVORANK V6.5 nicht laufen!",
                                                 "",
                                                 "Telefonnummer des Programmautors",
                                                 "",
                                                 kAuthorContact,
                                                 "",
                                                 "Wahrscheinlich ist ihre Grafikkarte",
                                                 "",
                                                 "f\x81r SCREEN 12 (Farbe) nicht geeignet!",
                                                 "",
                                                 "Anzeige verschwindet nach 10 Sekunden!"};
  // Graphics mode is left first, since the notice is meant for machines that may not be able to
  // show it.
  Console::setLowResolutionMode();
  Console::clear();
  Console::setColor(15, 0);
  for (const std::string_view row : kNotice) Console::print({row}, Console::newline);
  confirmTone(session);
  System::runCommand("smartdrv/c/q");
  Console::pause(10);
  return Step::end(ExitProgram{});
}

}  // namespace wv
