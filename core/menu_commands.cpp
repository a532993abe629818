/*
 * Turns a key or the held right mouse button into the next step of a program menu. The menu loop
 * fetches the table for its menu once, asks for the first match on each pass and calls that
 * command's action, which mostly just names the screen to go to. Order in the table decides
 * between commands that match at the same time, so moving a row can change behaviour.
 */
#include "core/menu_commands.h"

#include <algorithm>

#include "console/system.h"
#include "core/shell.h"
#include "core/shell_files.h"
#include "setup/setup.h"

namespace wv {
namespace {

constexpr std::string_view kNextMenuKeys = " ";

Step toDriveA(Session&, int) {
  // A screen receives only the session, so the drive letter is fixed in the lambda.
  return Step::to([](Session& session) { return leaveToDrive(session, 'A'); });
}
Step toDriveB(Session&, int) {
  return Step::to([](Session& session) { return leaveToDrive(session, 'B'); });
}
Step toMenu1(Session&, int) {
  return Step::to(showMenu1);
}
Step toNextMenu(Session&, int menu) {
  return Step::to(nextMenu(menu));
}
Step toBootMenu(Session&, int) {
  return Step::to(showBootMenu);
}
Step toAnalyserSwitch(Session&, int) {
  return Step::to(switchAnalyser);
}
Step toRebuild(Session&, int) {
  return Step::to(rebuild);
}
Step toUninstall(Session&, int) {
  return Step::to(uninstall);
}

Step toExit(Session&, int) {
  System::runCommand("mode con rate=32 delay=1");
  return Step::to(exitSequence);
}

// In the order of menu 1. The key map help ("/"), the legend speed setting (230), the address
// search ("1"), the entry editor ("2"), the memory information ("3"), the special menu ("4"),
// the address book ("5"), the memo pages ("6"), the appointment planner ("7"), the programmer
// information (124) and the heading editor (129, 154) are wired here as their modules come.
const MenuCommand kCommands[] = {
    {"+", 0, false, toDriveA},
    {"-", 0, false, toDriveB},
    {"0", 0, false, toMenu1},
    {"/", 0, false, nullptr},
    {"*", 0, false, toBootMenu},
    {"\xE6", 1, false, nullptr},
    {kNextMenuKeys, 0, true, toNextMenu},
    {"1", 0, false, nullptr},
    {"2", 0, false, nullptr},
    {"3", 0, false, nullptr},
    {"4", 0, false, nullptr},
    {"5", 0, false, nullptr},
    {"6", 0, false, nullptr},
    {"7", 0, false, nullptr},
    {"8", 0, false, toAnalyserSwitch},
    {"~", 3, false, toRebuild},
    {"@", 3, false, toUninstall},
    {"|", 0, false, nullptr},
    {"\x81\x9A", 0, false, nullptr},
    {"9\x1B", 0, false, toExit},
};

bool givesCommand(const MenuCommand& command, const KeyString& key, bool rightButtonHeld) {
  // The button counts whatever key was read, so only commands checked earlier can win over it: "+"
  // with the button held still goes to drive A.
  if (command.rightButton && rightButtonHeld) return true;
  // An empty reading or one of several characters matches nothing. Each character of `keys` stands
  // alone: "9\x1B" means 9 or Esc.
  return key.size() == 1 && command.keys.find(key[0]) != std::string_view::npos;
}

}  // namespace

std::vector<MenuCommand> menuCommands(int menu) {
  std::vector<MenuCommand> commands(std::begin(kCommands), std::end(kCommands));
  if (menu != 1) {
    // Menus 2 and 3 check for the next menu right after "0".
    const auto next = std::find_if(commands.begin(), commands.end(),
                                   [](const MenuCommand& c) { return c.rightButton; });
    const auto afterZero = std::find_if(commands.begin(), commands.end(),
                                        [](const MenuCommand& c) { return c.keys == "0"; }) +
                           1;
    // Moves the next-menu command from index 6 to 3 and shifts "/", "*" and "\xE6" back by one.
    // This needs "0" to stand before it in the table.
    std::rotate(afterZero, next, next + 1);
  }
  return commands;
}

const MenuCommand* matchCommand(const std::vector<MenuCommand>& commands, const KeyString& key,
                                bool rightButtonHeld, int menu) {
  for (const MenuCommand& command : commands) {
    // A command of another menu is passed over, not taken: "~" in menu 1 finds no command and goes
    // on to the choice of an entry.
    if (command.onlyInMenu != 0 && command.onlyInMenu != menu) continue;
    // The pointer leads into the caller's vector and is valid only as long as that vector is
    // unchanged. A match without an action is still returned, which the menu loop treats
    // differently from nullptr.
    if (givesCommand(command, key, rightButtonHeld)) return &command;
  }
  return nullptr;
}

Screen nextMenu(int menu) {
  switch (menu) {
    case 1:
      return showMenu2;
    case 2:
      return showMenu3;
    default:
      return showMenu1;
  }
}

Step switchAnalyser(Session& session) {
  double& analyserOn = session.data.settings.analyserOn;
  // Any value other than 1 counts as off and becomes 1.
  analyserOn = analyserOn == 1 ? 0 : 1;
  saveData(session);
  return Step::to(showMenu1);
}

}  // namespace wv
