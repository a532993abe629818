#pragma once

#include <optional>
#include <string_view>

#include "machine/keyboard.h"

namespace wv {

// The machine's keys from what curses' get_wch reads.

// A character: Unicode to CP437 (characters CP437 lacks give nothing), control characters
// as they are, and Backspace as 8 whether the terminal sends 8 or 127.
std::optional<KeyString> keyFromTerminalCharacter(char32_t character);

// A key code of keypad mode. `name` is what keyname() calls it: terminfo knows the cursor
// keys with Ctrl or Alt only by names such as "kLFT5". Keypad keys follow `numLock`.
std::optional<KeyString> keyFromTerminalKeyCode(int code, std::string_view name, bool numLock);

}  // namespace wv
