/*
 * Translates key presses into the strings a program reads from the BIOS. Named keys go through
 * three tables: a modifier picks the column, and keypad digits also depend on NumLock. Characters
 * typed with Ctrl or Alt are computed from the character or looked up by letter. A result is
 * either one character or an extended key built from a scan code, and an empty optional means the
 * press gives nothing.
 */
#include "machine/display/key_mapping.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace wv {
namespace {

// One entry of the BIOS translation: a character, or NUL and a scan code when `extended`;
// `none` where the BIOS gives nothing.
struct Code {
  std::uint8_t value = 0;
  bool extended = false;
  bool none = false;
};

constexpr Code ch(int value) {
  return {std::uint8_t(value), false, false};
}
constexpr Code ext(int scan) {
  return {std::uint8_t(scan), true, false};
}
constexpr Code kNone{0, false, true};

// The four codes are positional, so a new row must keep their order: Tab gives character 9 alone,
// extended code 15 with Shift, 148 with Ctrl and 165 with Alt.
struct Row {
  PcKey key;
  Code plain, shift, ctrl, alt;
};

// The enhanced keyboard's codes, as INT 16h function 10h returns them.
constexpr std::array<Row, 26> kTable = {{
    {PcKey::F1, ext(59), ext(84), ext(94), ext(104)},
    {PcKey::F2, ext(60), ext(85), ext(95), ext(105)},
    {PcKey::F3, ext(61), ext(86), ext(96), ext(106)},
    {PcKey::F4, ext(62), ext(87), ext(97), ext(107)},
    {PcKey::F5, ext(63), ext(88), ext(98), ext(108)},
    {PcKey::F6, ext(64), ext(89), ext(99), ext(109)},
    {PcKey::F7, ext(65), ext(90), ext(100), ext(110)},
    {PcKey::F8, ext(66), ext(91), ext(101), ext(111)},
    {PcKey::F9, ext(67), ext(92), ext(102), ext(112)},
    {PcKey::F10, ext(68), ext(93), ext(103), ext(113)},
    {PcKey::F11, ext(133), ext(135), ext(137), ext(139)},
    {PcKey::F12, ext(134), ext(136), ext(138), ext(140)},
    {PcKey::Home, ext(71), ext(71), ext(119), ext(151)},
    {PcKey::Up, ext(72), ext(72), ext(141), ext(152)},
    {PcKey::PgUp, ext(73), ext(73), ext(132), ext(153)},
    {PcKey::Left, ext(75), ext(75), ext(115), ext(155)},
    {PcKey::Right, ext(77), ext(77), ext(116), ext(157)},
    {PcKey::End, ext(79), ext(79), ext(117), ext(159)},
    {PcKey::Down, ext(80), ext(80), ext(145), ext(160)},
    {PcKey::PgDn, ext(81), ext(81), ext(118), ext(161)},
    {PcKey::Ins, ext(82), ext(82), ext(146), ext(162)},
    {PcKey::Del, ext(83), ext(83), ext(147), ext(163)},
    {PcKey::Enter, ch(13), ch(13), ch(10), ext(28)},
    {PcKey::Escape, ch(27), ch(27), ch(27), ext(1)},
    {PcKey::Backspace, ch(8), ch(8), ch(127), ext(14)},
    {PcKey::Tab, ch(9), ext(15), ext(148), ext(165)},
}};

struct KeypadRow {
  PcKey key;
  char digit;   // with NumLock
  Code cursor;  // without NumLock
  Code ctrl;
};

constexpr std::array<KeypadRow, 11> kKeypad = {{
    {PcKey::Keypad0, '0', ext(82), ext(146)},
    {PcKey::Keypad1, '1', ext(79), ext(117)},
    {PcKey::Keypad2, '2', ext(80), ext(145)},
    {PcKey::Keypad3, '3', ext(81), ext(118)},
    {PcKey::Keypad4, '4', ext(75), ext(115)},
    {PcKey::Keypad5, '5', ext(76), ext(143)},
    {PcKey::Keypad6, '6', ext(77), ext(116)},
    {PcKey::Keypad7, '7', ext(71), ext(119)},
    {PcKey::Keypad8, '8', ext(72), ext(141)},
    {PcKey::Keypad9, '9', ext(73), ext(132)},
    {PcKey::KeypadPeriod, '.', ext(83), ext(147)},
}};

// The keypad's operator keys type the same with and without NumLock.
constexpr std::array<Row, 5> kKeypadOperators = {{
    {PcKey::KeypadEnter, ch(13), ch(13), ch(10), ext(166)},
    {PcKey::KeypadPlus, ch('+'), ch('+'), ext(144), ext(78)},
    {PcKey::KeypadMinus, ch('-'), ch('-'), ext(142), ext(74)},
    {PcKey::KeypadMultiply, ch('*'), ch('*'), ext(150), ext(55)},
    {PcKey::KeypadDivide, ch('/'), ch('/'), ext(149), ext(164)},
}};

std::optional<KeyString> toKeyString(Code code) {
  if (code.none) return std::nullopt;
  if (code.extended) return extendedKey(code.value);
  return KeyString(1, char(code.value));
}

// Modifiers held together do not combine: Alt wins over Ctrl, and Ctrl over Shift, so
// Ctrl+Shift+F1 gives 94 as Ctrl+F1 does.
Code pick(const Row& row, Modifiers m) {
  if (m.alt) return row.alt;
  if (m.ctrl) return row.ctrl;
  if (m.shift) return row.shift;
  return row.plain;
}

template <std::size_t N>
const Row* find(const std::array<Row, N>& table, PcKey key) {
  for (const Row& row : table)
    if (row.key == key) return &row;
  return nullptr;
}

const KeypadRow* findKeypad(PcKey key) {
  for (const KeypadRow& row : kKeypad)
    if (row.key == key) return &row;
  return nullptr;
}

std::optional<KeyString> keypadKeyString(const KeypadRow& row, Modifiers m, bool numLock) {
  if (m.alt) return std::nullopt;  // Alt with keypad digits types a code (AltKeypadCode)
  if (m.ctrl) return toKeyString(row.ctrl);
  // True when exactly one of NumLock and Shift is on. Keypad7 gives '7' with NumLock alone, but
  // with both or neither it gives extended code 71, the same as Home.
  if (numLock != m.shift) return KeyString(1, row.digit);
  return toKeyString(row.cursor);
}

}  // namespace

// Each PcKey has a row in exactly one of the three tables, so the order of the lookups does not
// affect the result. A key added to the enum without a row would give nothing.
std::optional<KeyString> pcKeyString(PcKey key, Modifiers modifiers, bool numLock) {
  if (const Row* row = find(kTable, key)) return toKeyString(pick(*row, modifiers));
  if (const Row* row = find(kKeypadOperators, key)) return toKeyString(pick(*row, modifiers));
  if (const KeypadRow* row = findKeypad(key)) return keypadKeyString(*row, modifiers, numLock);
  return std::nullopt;
}

// Upper and lower case give the same code, so Shift makes no difference for letters: 'c' and 'C'
// both give 3.
std::optional<KeyString> ctrlKeyString(char32_t c) {
  if (c >= 'a' && c <= 'z') return KeyString(1, char(c - 'a' + 1));
  if (c >= 'A' && c <= 'Z') return KeyString(1, char(c - 'A' + 1));
  switch (c) {
    case '[':
      return KeyString(1, char(27));
    case '\\':
      return KeyString(1, char(28));
    case ']':
      return KeyString(1, char(29));
    // Here and below both characters of the US key are listed, so the result is the same whether
    // or not Shift changed the character.
    case '6':
    case '^':
      return KeyString(1, char(30));
    case '-':
    case '_':
      return KeyString(1, char(31));
    case '2':
    case '@':
      return extendedKey(3);
    default:
      return std::nullopt;
  }
}

std::optional<KeyString> altKeyString(char usKey) {
  // Scan codes of the letter keys, in alphabetical order.
  static constexpr std::array<std::uint8_t, 26> kLetters = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                            36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                            31, 20, 22, 47, 17, 45, 21, 44};
  // The table is indexed by place in the alphabet: 'c' is index 2, scan code 46. Capitals match
  // nothing, so callers must pass lower case.
  if (usKey >= 'a' && usKey <= 'z') return extendedKey(kLetters[std::size_t(usKey - 'a')]);
  // The codes follow keyboard order, 1 to 9 and then 0: '3' gives 122, and '0' comes after '9'
  // (128) with 129.
  if (usKey >= '1' && usKey <= '9') return extendedKey(120 + (usKey - '1'));
  if (usKey == '0') return extendedKey(129);
  if (usKey == '-') return extendedKey(130);
  if (usKey == '=') return extendedKey(131);
  return std::nullopt;
}

std::optional<int> keypadDigit(PcKey key) {
  const KeypadRow* row = findKeypad(key);
  // The keypad point has a row in the table but is no digit, so it is turned away like a key
  // without a row.
  if (!row || row->digit == '.') return std::nullopt;
  return row->digit - '0';
}

}  // namespace wv
