/*
 * Checks the translation of PC keys and modifiers into the strings a program reads. A key with a
 * character gives one byte, others give extendedKey with a scan code, and a combination that types
 * nothing gives nullopt. Keypad keys also depend on NumLock, while Ctrl and Alt with a character
 * key have functions of their own.
 */
#include "machine/display/key_mapping.h"

#include <gtest/gtest.h>

namespace wv {
namespace {

// The members are Shift, Ctrl and Alt, in this order.
constexpr Modifiers kPlain{}, kShift{true, false, false}, kCtrl{false, true, false},
    kAlt{false, false, true};

KeyString ch(int code) {
  return KeyString(1, char(code));
}

TEST(KeyMappingTest, BiosCodesOfTheKeysWithoutCharacters) {
  struct Case {
    PcKey key;
    Modifiers modifiers;
    KeyString expected;
  };
  // The modifiers move the function keys as a block: F1 is 59 alone, 84 with Shift and 94 with
  // Ctrl, and F4 with Alt is 107, three above F1's 104. Shift leaves Left at 75, but Ctrl makes it
  // 115.
  const Case cases[] = {
      {PcKey::Up, kPlain, extendedKey(72)},    {PcKey::Down, kPlain, extendedKey(80)},
      {PcKey::Left, kPlain, extendedKey(75)},  {PcKey::Right, kPlain, extendedKey(77)},
      {PcKey::Home, kPlain, extendedKey(71)},  {PcKey::End, kPlain, extendedKey(79)},
      {PcKey::PgUp, kPlain, extendedKey(73)},  {PcKey::PgDn, kPlain, extendedKey(81)},
      {PcKey::Ins, kPlain, extendedKey(82)},   {PcKey::Del, kPlain, extendedKey(83)},
      {PcKey::F1, kPlain, extendedKey(59)},    {PcKey::F10, kPlain, extendedKey(68)},
      {PcKey::F11, kPlain, extendedKey(133)},  {PcKey::F12, kPlain, extendedKey(134)},
      {PcKey::F1, kShift, extendedKey(84)},    {PcKey::F1, kCtrl, extendedKey(94)},
      {PcKey::F4, kAlt, extendedKey(107)},     {PcKey::Left, kCtrl, extendedKey(115)},
      {PcKey::Right, kCtrl, extendedKey(116)}, {PcKey::Left, kShift, extendedKey(75)},
      {PcKey::Enter, kPlain, ch(13)},          {PcKey::Enter, kCtrl, ch(10)},
      {PcKey::Escape, kPlain, ch(27)},         {PcKey::Backspace, kPlain, ch(8)},
      {PcKey::Backspace, kCtrl, ch(127)},      {PcKey::Tab, kPlain, ch(9)},
      {PcKey::Tab, kShift, extendedKey(15)},   {PcKey::KeypadEnter, kPlain, ch(13)},
      {PcKey::KeypadPlus, kPlain, ch('+')},    {PcKey::KeypadDivide, kPlain, ch('/')},
  };
  for (const Case& c : cases) {
    // Both NumLock states must give the same string, also for the keypad's Enter, plus and divide,
    // which have no second meaning.
    EXPECT_EQ(pcKeyString(c.key, c.modifiers, false), c.expected) << int(c.key);
    EXPECT_EQ(pcKeyString(c.key, c.modifiers, true), c.expected) << int(c.key) << " NumLock";
  }
}

TEST(KeyMappingTest, KeypadFollowsNumLockAndShiftInvertsIt) {
  struct Case {
    PcKey key;
    char digit;
    int scan;
  };
  const Case cases[] = {{PcKey::Keypad7, '7', 71}, {PcKey::Keypad8, '8', 72},
                        {PcKey::Keypad9, '9', 73}, {PcKey::Keypad4, '4', 75},
                        {PcKey::Keypad6, '6', 77}, {PcKey::Keypad1, '1', 79},
                        {PcKey::Keypad2, '2', 80}, {PcKey::Keypad3, '3', 81},
                        {PcKey::Keypad0, '0', 82}, {PcKey::KeypadPeriod, '.', 83}};
  for (const Case& c : cases) {
    // The digit comes when exactly one of NumLock and Shift is on. Keypad 7 gives '7' with NumLock
    // alone, and scan code 71, the same as Home, with both or neither.
    EXPECT_EQ(pcKeyString(c.key, kPlain, true), ch(c.digit)) << c.digit;
    EXPECT_EQ(pcKeyString(c.key, kPlain, false), extendedKey(c.scan)) << c.digit;
    EXPECT_EQ(pcKeyString(c.key, kShift, true), extendedKey(c.scan)) << c.digit;
    EXPECT_EQ(pcKeyString(c.key, kShift, false), ch(c.digit)) << c.digit;
  }
  // With Alt the digits type a code instead.
  EXPECT_EQ(pcKeyString(PcKey::Keypad2, kAlt, true), std::nullopt);
  // Supplies the digits for codes typed with Alt; the period and keys outside the keypad have
  // none.
  EXPECT_EQ(keypadDigit(PcKey::Keypad2), 2);
  EXPECT_EQ(keypadDigit(PcKey::KeypadPeriod), std::nullopt);
  EXPECT_EQ(keypadDigit(PcKey::F2), std::nullopt);
}

TEST(KeyMappingTest, CtrlWithALetterGivesItsPlaceInTheAlphabet) {
  // The result is the low five bits of the ASCII code, so case does not matter: 'a' is 97, which
  // leaves 1, and 'Z' is 90, which leaves 26. '[' follows Z and gives 27.
  EXPECT_EQ(ctrlKeyString('a'), ch(1));
  EXPECT_EQ(ctrlKeyString('g'), ch(7));
  EXPECT_EQ(ctrlKeyString('Z'), ch(26));
  EXPECT_EQ(ctrlKeyString('['), ch(27));
  // Ctrl+2 stands for the character NUL, which the BIOS reports as an extended key with the scan
  // code of the 2 key.
  EXPECT_EQ(ctrlKeyString('2'), extendedKey(3));
  EXPECT_EQ(ctrlKeyString(U'\u00e4'), std::nullopt);
  EXPECT_EQ(ctrlKeyString('1'), std::nullopt);
}

TEST(KeyMappingTest, AltWithALetterOrDigitGivesTheKeysScanCode) {
  struct Case {
    char key;
    int scan;
  };
  // Letters go by their position on the US keyboard, not by the alphabet: q is 16, a is 30, z is
  // 44. The digit row runs from 120 for '1' to 129 for '0', which comes after the 9.
  for (const Case& c : {Case{'q', 16}, Case{'a', 30}, Case{'z', 44}, Case{'m', 50}, Case{'x', 45},
                        Case{'1', 120}, Case{'0', 129}, Case{'=', 131}})
    EXPECT_EQ(altKeyString(c.key), extendedKey(c.scan)) << c.key;
  EXPECT_EQ(altKeyString(','), std::nullopt);
}

}  // namespace
}  // namespace wv
