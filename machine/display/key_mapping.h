#pragma once

#include <optional>

#include "machine/keyboard.h"

namespace wv {

// The keys of a PC keyboard that do not simply type a character, named by position, so that
// every display translates them through the same BIOS table.
enum class PcKey {
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Home,
  Up,
  PgUp,
  Left,
  Right,
  End,
  Down,
  PgDn,
  Ins,
  Del,  // the grey cursor block
  Enter,
  Escape,
  Backspace,
  Tab,
  Keypad0,
  Keypad1,
  Keypad2,
  Keypad3,
  Keypad4,
  Keypad5,
  Keypad6,
  Keypad7,
  Keypad8,
  Keypad9,
  KeypadPeriod,
  KeypadEnter,
  KeypadPlus,
  KeypadMinus,
  KeypadMultiply,
  KeypadDivide,
};

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// What the BIOS hands a program for `key` pressed with `modifiers`: a character, NUL and a
// scan code, or nothing for combinations the BIOS drops. Keypad digits and the keypad point
// give characters while NumLock is on (Shift inverts it) and cursor keys otherwise.
std::optional<KeyString> pcKeyString(PcKey key, Modifiers modifiers, bool numLock);

// Ctrl with a letter gives its place in the alphabet (Ctrl+A 1 ... Ctrl+Z 26); Ctrl with
// the keys around them the remaining control codes. Nothing for other characters.
std::optional<KeyString> ctrlKeyString(char32_t character);

// Alt with a letter or digit of the main block gives NUL and that key's scan code. The key
// is named by its place on a US keyboard ('a' ... 'z', '0' ... '9', '-', '=').
std::optional<KeyString> altKeyString(char usKey);

// The digit a keypad key stands for, for typing a code with Alt held.
std::optional<int> keypadDigit(PcKey key);

}  // namespace wv
