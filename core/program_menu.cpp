#include <optional>
#include <string>
#include <vector>

#include "console/case_mapping.h"
#include "console/console.h"
#include "console/kit.h"
#include "console/system.h"
#include "core/activity_log.h"
#include "core/menu_commands.h"
#include "core/session.h"
#include "core/shell.h"
#include "machine/machine.h"

namespace wv {
namespace {

constexpr std::size_t kTitleWidth = 16;

// Where the entries of a grid column stand: the first letter, the label's column and the
// title's column, the width of the label field.
struct GridColumn {
  int first;
  int labelCol, titleCol;
  int width;
};
constexpr GridColumn kGridColumns[] = {{0, 4, 9, 22}, {8, 29, 34, 23}, {16, 55, 60, 22}};

int rowOfEntry(int k) {
  return 4 + 2 * k;
}

// Whether a press (in mouse cells) lies on the label field of entry `entry` (0 = A).
bool pressHitsEntry(const MousePress& press, int entry) {
  const GridColumn& column = kGridColumns[entry / 8];
  const int textRow = rowOfEntry(entry % 8);
  return press.row >= 2 * textRow - 1 && press.row <= 2 * textRow && press.col >= column.labelCol &&
         press.col < column.labelCol + column.width;
}

// The entry a pass chooses: the last of A to X whose letter the key is or whose field the
// press hit.
std::optional<int> chosenEntry(const KeyString& key, const std::optional<MousePress>& press) {
  const KeyString upper = toUpperCp437(key);
  std::optional<int> chosen;
  for (int entry = 0; entry < kMenuEntryCount; ++entry) {
    const bool byKey = upper.size() == 1 && upper[0] == char('A' + entry);
    if (byKey || (press && pressHitsEntry(*press, entry))) chosen = entry;
  }
  return chosen;
}

void drawMenuScreen(Session& session, int menu) {
  settleInput();
  session.inModule = 0;
  session.idleCount = 0;
  drawFrame(session);
  drawEntryGrid(session);
  const auto& entries = session.data.menus[std::size_t(menu - 1)];
  for (const GridColumn& column : kGridColumns) {
    for (int k = 0; k < 8; ++k) {
      const std::string& title = entries[std::size_t(column.first + k)].title;
      Console::printAt(rowOfEntry(k), column.titleCol, 11,
                       std::string_view(title).substr(0, kTitleWidth));
    }
  }
  const std::string number = std::to_string(menu);
  Console::printAt(22, 35, 13, " " + number + ". Men\x81 ");
  const std::string next = std::to_string(menu % 3 + 1);
  Console::printAt(24, 3, 7,
                   "             Zum Wechseln in das " + next +
                       ". Men\x81 Taste SPACE dr\x81"
                       "cken !            ");
  Console::printAt(26, 27, 11, "T\x8ETIGE JETZT DEINEN BEFEHL !");
  Kit::allowMouseCursor(true);
}

// The clock and the date on the caption line of the grid. Nothing else paints there while the
// menu is shown, so a text is written only when it differs from the one shown: an idle menu
// then changes the picture only when the second turns or the legend moves.
class ClockLine {
 public:
  void show() {
    showChanged(22, 20, time_, System::timeText());
    showChanged(22, 58, date_, logDate(machine().clock().now()));
  }

 private:
  static void showChanged(int row, int col, std::string& shown, std::string text) {
    if (text == shown) return;
    Console::printAt(row, col, 15, text);
    shown = std::move(text);
  }

  std::string time_, date_;
};

// One pass of the menu loop; the step when a command leaves the menu. Every pass takes the
// press it reads, so that a click chooses an entry once.
std::optional<Step> menuPass(Session& session, int menu, const std::vector<MenuCommand>& commands,
                             ClockLine& clock) {
  Kit::pollInput(Kit::kAllFields);
  Kit::limitMouse(7, 3, 30, 75);
  const std::optional<MousePress> press = Kit::takePress();
  const bool rightButtonHeld = Kit::rightButtonDown();
  clock.show();
  session.tickCount += 1;
  if (session.tickCount >= session.data.settings.scrollSpeed) {
    if (std::optional<Step> elsewhere = tickLegend(session)) return elsewhere;
    session.tickCount = 0;
  }
  if (menu == 1) session.searchFromMenu = 0;
  const KeyString key = Console::readKey();
  if (const MenuCommand* command = matchCommand(commands, key, rightButtonHeld, menu)) {
    if (command->action) return command->action(session, menu);
    return std::nullopt;
  }
  const std::optional<int> entry = chosenEntry(key, press);
  if (!entry) return std::nullopt;
  const MenuEntry& chosen = session.data.menus[std::size_t(menu - 1)][std::size_t(*entry)];
  session.curDrive = chosen.drive;
  session.curDir = chosen.directory;
  session.curProg = chosen.program;
  if (session.curProg.empty()) return std::nullopt;
  settleInput();
  System::runCommand("mode con rate=32 delay=1");
  return Step::to(launchEntry);
}

Step runProgramMenu(Session& session, int menu) {
  drawMenuScreen(session, menu);
  // Keys typed ahead of the menu were discarded when it was built; from here on every key is
  // typed at this menu, so no pass discards one, not even one already waiting when it starts.
  // A click from before the first pass is dropped.
  Kit::waitMouseRelease();
  Kit::takePress();
  const std::vector<MenuCommand> commands = menuCommands(menu);
  ClockLine clock;
  for (;;) {
    if (std::optional<Step> next = menuPass(session, menu, commands, clock))
      return std::move(*next);
  }
}

}  // namespace

Step showMenu1(Session& session) {
  return runProgramMenu(session, 1);
}
Step showMenu2(Session& session) {
  return runProgramMenu(session, 2);
}
Step showMenu3(Session& session) {
  return runProgramMenu(session, 3);
}

}  // namespace wv
