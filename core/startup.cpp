#include "console/console.h"
#include "console/kit.h"
#include "console/system.h"
#include "core/activity_log.h"
#include "core/home_directory.h"
#include "core/legend.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/shell_files.h"
#include "core/temp_files.h"
#include "setup/setup.h"

namespace wv {
namespace {

constexpr std::string_view kStartText = "Aktivierung von Wivorank V6.5 oder Boot-Vorgang";
constexpr std::string_view kPagePrompt =
    "Weiterbl\x84ttern mit Taste Space / Abbruch (A) / Drucken (D)";

bool isFirstRun() {
  return !Kit::fileExists("c:\\tkv65\\wivorank.ini") && !logExists();
}

// Every value of the session cleared, then the start values of a run.
void initialiseSession(Session& session) {
  session = Session{};
  session.data.settings.scrollSpeed = 10;
  session.legendText = legendText();
  session.creditLine = kCreditLine;
  session.pagePrompt = kPagePrompt;
  session.errorHandler = fatalError;
}

void prepareInput() {
  // The kit's start-up click field (mouse rows 1 to 15, answering with Enter) is not
  // registered: in the menus it only swallowed left clicks on the upper rows of the entry
  // grid, and nothing else polls click fields.
  Kit::flushKeyboard();
  Kit::waitMouseRelease();
  Kit::allowMouseCursor(true);
}

void writeStartLines() {
  if (!logExists()) createLogFile(kLogCreatedText);
  logEvent(kStartText);
}

void enterShellDirectory() {
  System::runCommand("cd\\");
  enterHomeDirectory();
  System::runCommand("smartdrv/c/q");
  System::runCommand("mode con rate=1 delay=4");
}

void switchToShellScreen(Session& session) {
  System::runCommand("c:");
  System::runCommand("cd\\tkv65");
  enterHomeDirectory();
  initialiseSession(session);
  Console::setGraphicsMode();
  Console::locate(1, 1);
}

}  // namespace

Step startShell(Session& session) {
  session.errorHandler = fatalError;
  Kit::init();
  Kit::initWindows();
  return warmRestart(session);
}

Step warmRestart(Session& session) {
  session.errorHandler = fatalError;
  Console::clear();
  prepareInput();
  if (isFirstRun()) return Step::to(rebuild);
  writeStartLines();
  enterShellDirectory();
  removeTemporaryFiles();
  switchToShellScreen(session);
  loadData(session);
  // The NumLock step (applyNumLock) comes here, then the password gate (passwordGate), which
  // continues with continueStartup when it lets the user in.
  return Step::to(continueStartup);
}

Step continueStartup(Session& session) {
  loadData(session);
  // With analyserOn 1 the confirmation tone sounds here and the appointment analyser
  // (runAppointmentAnalyser) takes over; it ends in program menu 1.
  return Step::to(showMenu1);
}

}  // namespace wv
