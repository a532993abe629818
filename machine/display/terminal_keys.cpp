/*
 * Turns what curses reads into the key strings the machine takes. Characters go through the CP437
 * table. Key codes are tried as function keys first, then in a fixed table of curses constants,
 * and last by name, for modified cursor keys that have no constant. Nothing is kept between calls,
 * and nullopt means that the input has no counterpart here.
 */
#include "machine/display/terminal_keys.h"

#include <curses.h>

#include <array>

#include "machine/cp437.h"
#include "machine/display/key_mapping.h"

namespace wv {
namespace {

struct KeyCode {
  int code;
  PcKey key;
  Modifiers modifiers;
};

constexpr Modifiers kPlain{}, kShift{true, false, false};

const std::array<KeyCode, 30> kKeyCodes = {{
    {KEY_UP, PcKey::Up, kPlain},
    {KEY_DOWN, PcKey::Down, kPlain},
    {KEY_LEFT, PcKey::Left, kPlain},
    {KEY_RIGHT, PcKey::Right, kPlain},
    {KEY_HOME, PcKey::Home, kPlain},
    {KEY_END, PcKey::End, kPlain},
    {KEY_PPAGE, PcKey::PgUp, kPlain},
    {KEY_NPAGE, PcKey::PgDn, kPlain},
    {KEY_IC, PcKey::Ins, kPlain},
    {KEY_DC, PcKey::Del, kPlain},
    {KEY_BACKSPACE, PcKey::Backspace, kPlain},
    {KEY_ENTER, PcKey::KeypadEnter, kPlain},
    {KEY_BTAB, PcKey::Tab, kShift},
    {KEY_SR, PcKey::Up, kShift},
    {KEY_SF, PcKey::Down, kShift},
    {KEY_SLEFT, PcKey::Left, kShift},
    {KEY_SRIGHT, PcKey::Right, kShift},
    {KEY_SHOME, PcKey::Home, kShift},
    {KEY_SEND, PcKey::End, kShift},
    {KEY_SPREVIOUS, PcKey::PgUp, kShift},
    {KEY_SNEXT, PcKey::PgDn, kShift},
    {KEY_SIC, PcKey::Ins, kShift},
    {KEY_SDC, PcKey::Del, kShift},
    {KEY_A1, PcKey::Keypad7, kPlain},
    {KEY_A3, PcKey::Keypad9, kPlain},
    {KEY_B2, PcKey::Keypad5, kPlain},
    {KEY_C1, PcKey::Keypad1, kPlain},
    {KEY_C3, PcKey::Keypad3, kPlain},
    {KEY_FIND, PcKey::Home, kPlain},
    {KEY_SELECT, PcKey::End, kPlain},
}};

// xterm's names of the cursor keys with modifiers: the base name and a digit, 1 plus the
// sum of Shift 1, Alt 2 and Ctrl 4.
struct KeyName {
  std::string_view base;
  PcKey key;
};

constexpr std::array<KeyName, 10> kKeyNames = {{
    {"kUP", PcKey::Up},
    {"kDN", PcKey::Down},
    {"kLFT", PcKey::Left},
    {"kRIT", PcKey::Right},
    {"kHOM", PcKey::Home},
    {"kEND", PcKey::End},
    {"kPRV", PcKey::PgUp},
    {"kNXT", PcKey::PgDn},
    {"kIC", PcKey::Ins},
    {"kDC", PcKey::Del},
}};

// Function keys: F1-F12, then the same with Shift (F13-F24), Ctrl (F25-F36), Ctrl+Shift
// (F37-F48) and Alt (F49-F60), as xterm's terminfo numbers them.
std::optional<KeyString> functionKey(int number) {
  if (number < 1 || number > 60) return std::nullopt;
  const int group = (number - 1) / 12;
  // Adding an offset to F1 needs the twelve function keys to stand next to each other in PcKey.
  // Number 14 gives group 1 and offset 1, so Shift+F2.
  const auto key = PcKey(int(PcKey::F1) + (number - 1) % 12);
  Modifiers m;
  m.shift = group == 1;
  m.ctrl = group == 2 || group == 3;
  m.alt = group == 4;
  return pcKeyString(key, m, false);
}

std::optional<KeyString> namedKey(std::string_view name, bool numLock) {
  if (name.size() < 2) return std::nullopt;
  const char digit = name.back();
  // A digit of 1 would mean no modifier, and 8 is all three together (1 + 1 + 2 + 4).
  if (digit < '2' || digit > '8') return std::nullopt;
  const std::string_view base = name.substr(0, name.size() - 1);
  for (const KeyName& k : kKeyNames) {
    if (k.base != base) continue;
    // For "kLFT5" the base is "kLFT" and bits is 4, so Ctrl+Left. Modifiers takes Shift, Ctrl, Alt
    // in that order, while xterm counts Alt as 2 and Ctrl as 4, hence bit 4 before bit 2.
    const int bits = digit - '1';
    return pcKeyString(k.key, Modifiers{bool(bits & 1), bool(bits & 4), bool(bits & 2)}, numLock);
  }
  return std::nullopt;
}

}  // namespace

std::optional<KeyString> keyFromTerminalCharacter(char32_t c) {
  if (c == 8 || c == 127) return KeyString(1, char(8));
  // Has to come before the test for control characters, which would turn 0 into a plain zero byte.
  if (c == 0) return extendedKey(3);  // Ctrl+Space and Ctrl+@, as Ctrl+2 on the PC
  if (c < 32) return KeyString(1, char(c));
  const auto code = unicodeToCp437(c);
  if (!code) return std::nullopt;
  return KeyString(1, char(*code));
}

std::optional<KeyString> keyFromTerminalKeyCode(int code, std::string_view name, bool numLock) {
  // KEY_F(n) is KEY_F0 + n, so the subtraction gives the number of the key.
  if (code >= KEY_F(1) && code <= KEY_F(60)) return functionKey(code - KEY_F0);
  for (const KeyCode& k : kKeyCodes)
    if (k.code == code) return pcKeyString(k.key, k.modifiers, numLock);
  return namedKey(name, numLock);
}

}  // namespace wv
