/*
 * Checks how characters and key codes from curses become the key strings of a DOS machine. A
 * character becomes one CP437 byte, while keys without a character become an extendedKey with
 * their scan code. Input with no counterpart gives nullopt rather than a substitute.
 */
#include "machine/display/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace wv {
namespace {

// Makes a key of one byte. Codes above 127, such as 132 for a CP437 letter, keep their bit pattern
// in the char.
KeyString ch(int code) {
  return KeyString(1, char(code));
}

TEST(TerminalKeysTest, Characters) {
  struct Case {
    char32_t character;
    std::optional<KeyString> expected;
  };
  // Both 127 and 8 arrive as Backspace, because terminals differ in which one that key sends. The
  // last two characters are not in CP437 and so give no key.
  const Case cases[] = {
      {'a', "a"},
      {'Z', "Z"},
      {' ', " "},
      {127, ch(8)},
      {8, ch(8)},
      {13, ch(13)},
      {27, ch(27)},
      {9, ch(9)},
      {7, ch(7)},  // Ctrl+G
      {26, ch(26)},
      {0, extendedKey(3)},
      {U'\u00e4', ch(132)},
      {U'\u00dc', ch(154)},
      {U'\u00df', ch(225)},
      {U'\u00b5', ch(230)},
      {U'\u2500', ch(196)},
      {U'\u20ac', std::nullopt},
      {U'\u4e00', std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(keyFromTerminalCharacter(c.character), c.expected) << std::uint32_t(c.character);
}

TEST(TerminalKeysTest, KeyCodes) {
  struct Case {
    int code;
    const char* name;
    std::optional<KeyString> expected;
  };
  // Curses numbers function keys in blocks of twelve: 13 to 24 with Shift, 25 to 36 with Ctrl, 49
  // to 60 with Alt, so KEY_F(52) is Alt and 52 - 48 = F4. For codes 600 to 605 the name decides,
  // its final 5 meaning Ctrl and 3 meaning Alt; without such a digit, or with an unknown stem,
  // there is no key.
  const Case cases[] = {
      {KEY_UP, "KEY_UP", extendedKey(72)},
      {KEY_DOWN, "KEY_DOWN", extendedKey(80)},
      {KEY_LEFT, "KEY_LEFT", extendedKey(75)},
      {KEY_RIGHT, "KEY_RIGHT", extendedKey(77)},
      {KEY_HOME, "KEY_HOME", extendedKey(71)},
      {KEY_END, "KEY_END", extendedKey(79)},
      {KEY_PPAGE, "KEY_PPAGE", extendedKey(73)},
      {KEY_NPAGE, "KEY_NPAGE", extendedKey(81)},
      {KEY_IC, "KEY_IC", extendedKey(82)},
      {KEY_DC, "KEY_DC", extendedKey(83)},
      {KEY_F(1), "KEY_F(1)", extendedKey(59)},
      {KEY_F(10), "KEY_F(10)", extendedKey(68)},
      {KEY_F(12), "KEY_F(12)", extendedKey(134)},
      {KEY_F(13), "KEY_F(13)", extendedKey(84)},   // Shift+F1
      {KEY_F(25), "KEY_F(25)", extendedKey(94)},   // Ctrl+F1
      {KEY_F(52), "KEY_F(52)", extendedKey(107)},  // Alt+F4
      {KEY_BACKSPACE, "KEY_BACKSPACE", ch(8)},
      {KEY_ENTER, "KEY_ENTER", ch(13)},
      {KEY_BTAB, "KEY_BTAB", extendedKey(15)},
      {KEY_SLEFT, "KEY_SLEFT", extendedKey(75)},
      {600, "kLFT5", extendedKey(115)},  // Ctrl+Left, named only
      {601, "kRIT5", extendedKey(116)},
      {602, "kHOM5", extendedKey(119)},
      {603, "kUP3", extendedKey(152)},  // Alt+Up
      {604, "kUP", std::nullopt},
      {605, "kFOO5", std::nullopt},
      {KEY_MOUSE + 100, "", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(keyFromTerminalKeyCode(c.code, c.name, false), c.expected) << c.name;
}

TEST(TerminalKeysTest, KeypadCodesFollowNumLock) {
  // KEY_A1 is the upper left key of the keypad, 7 or Home, and KEY_C3 the lower right, 3 or Page
  // Down. The last argument is the NumLock state.
  EXPECT_EQ(keyFromTerminalKeyCode(KEY_A1, "KEY_A1", true), "7");
  EXPECT_EQ(keyFromTerminalKeyCode(KEY_A1, "KEY_A1", false), extendedKey(71));
  EXPECT_EQ(keyFromTerminalKeyCode(KEY_C3, "KEY_C3", true), "3");
  EXPECT_EQ(keyFromTerminalKeyCode(KEY_C3, "KEY_C3", false), extendedKey(81));
  // The cursor keys are cursor keys whatever NumLock says.
  EXPECT_EQ(keyFromTerminalKeyCode(KEY_UP, "KEY_UP", true), extendedKey(72));
}

}  // namespace
}  // namespace wv
