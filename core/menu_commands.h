#pragma once

#include <string_view>
#include <vector>

#include "core/session.h"
#include "core/step.h"
#include "machine/keyboard.h"

namespace wv {

// A command of the program menus: the keys that give it, the menus it works in, and where it
// leads. A command without an action belongs to a module that is not part of the shell yet:
// its keys do nothing, but they are still taken, so they never reach a later command.
struct MenuCommand {
  std::string_view keys;     // each character is one key that gives the command
  int onlyInMenu = 0;        // 0: every menu
  bool rightButton = false;  // the held right mouse button gives it too
  Step (*action)(Session& session, int menu) = nullptr;
};

// The commands of menu `menu` (1 to 3) in the order they are checked.
std::vector<MenuCommand> menuCommands(int menu);

// The first of `commands` that the key read (or the held right button) gives in menu `menu`.
const MenuCommand* matchCommand(const std::vector<MenuCommand>& commands, const KeyString& key,
                                bool rightButtonHeld, int menu);

// The menu after `menu` in the cycle 1, 2, 3, 1.
Screen nextMenu(int menu);

}  // namespace wv
