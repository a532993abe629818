/*
 * Handles a run-time error by logging its code and statement, showing a fixed notice for five
 * seconds and ending the program. The notice is the same whatever the error was; only the log
 * tells them apart.
 */
#include "console/console.h"
#include "console/system.h"
#include "core/activity_log.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/shell_files.h"

namespace wv {
namespace {

constexpr std::string_view kHelpHint =
    "(Bei Problemen hilft Ihnen der Autor gern weiter: Telefon 07351 / 48 27 19)";
// Printed from column 3, 75 characters end in column 77 and so stay on an 80-column row.
static_assert(kHelpHint.size() == 75);

}  // namespace

Step fatalError(Session&, const RuntimeError& error) {
  try {
    logEvent(fatalErrorText(error.code(), error.statement()));
  } catch (const RuntimeError&) {
    // A log that cannot take the line must not keep the notice from the screen.
  }
  Console::clear();
  Console::printAt(14, 8, 12,
                   "Programm ben\x94tigt noch Daten im Verzeichnis um zu funktionieren !");
  Console::printAt(16, 4, 12,
                   "Installieren Sie TKV65 noch einmal mit der Datei > TKV65.EXE !!!!!!!!!!!");
  Console::printAt(18, 3, 15, kHelpHint);
  Console::pause(5);
  System::runCommand("mode con rate=32 delay=1");
  return Step::end(ExitProgram{});
}

}  // namespace wv
