/*
 * Feeds made-up SDL events to an SdlKeyboard and reads what arrives in the machine's Keyboard. SDL
 * reports a press and the text it produces as separate events, so the tests send them in that
 * order, and much of the checking is that one key is not typed twice. NumLock and the other lock
 * states live in the machine's Memory, and time is a plain number that the tests move forward.
 */
#include "machine/display/sdl_keyboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace wv {
namespace {

SDL_Event keyEvent(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod, bool repeat) {
  SDL_Event event{};
  event.type = type;
  event.key.type = type;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  return event;
}

SDL_Event textEvent(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // The event starts zeroed and the last byte is not written, so the text stays terminated even
  // when cut short.
  std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
  return event;
}

// A keyboard with SDL events fed in, the way the window delivers them.
class SdlKeyboardTest : public ::testing::Test {
 protected:
  // Sends the press alone; without a release the key counts as held.
  void down(SDL_Scancode scancode, SDL_Keycode sym = 0, Uint16 mod = KMOD_NONE,
            bool repeat = false) {
    feed(keyEvent(SDL_KEYDOWN, scancode, sym, mod, repeat));
  }
  void up(SDL_Scancode scancode, SDL_Keycode sym = 0, Uint16 mod = KMOD_NONE) {
    feed(keyEvent(SDL_KEYUP, scancode, sym, mod, false));
  }
  void text(const char* utf8) { feed(textEvent(utf8)); }
  // A character key pressed and let go: the press, SDL's text for it, the release.
  void tap(SDL_Scancode scancode, SDL_Keycode sym, const char* utf8, Uint16 mod = KMOD_NONE) {
    down(scancode, sym, mod);
    if (utf8) text(utf8);
    up(scancode, sym, mod);
  }
  // All events carry the current value of now, so a test must advance it before the event or
  // repeat it is meant for.
  void feed(const SDL_Event& event) { sdl.handle(event, keyboard, memory, now); }
  // Writes the whole flag byte, which clears the CapsLock and Insert bits as well.
  void setNumLock(bool on) { memory.write(Memory::kKeyboardFlags, on ? Memory::kNumLock : 0); }
  // Empties the buffer, so a later call returns just the keys typed since.
  std::vector<KeyString> typed() {
    std::vector<KeyString> keys;
    while (keyboard.waiting()) keys.push_back(keyboard.take());
    return keys;
  }

  SdlKeyboard sdl;
  Keyboard keyboard;
  Memory memory;
  // Starts away from zero, so a time counted from zero instead of from the press would show.
  double now = 100.0;
};

using Keys = std::vector<KeyString>;

KeyString ch(int code) {
  return KeyString(1, char(code));
}

TEST_F(SdlKeyboardTest, TextInputTypesCp437AndDropsWhatCp437Lacks) {
  tap(SDL_SCANCODE_A, 'a', "a");
  tap(SDL_SCANCODE_APOSTROPHE, 0xe4, "\xC3\xA4");       // ä
  tap(SDL_SCANCODE_MINUS, 0xdf, "\xC3\x9F");            // ß
  tap(SDL_SCANCODE_E, 'e', "\xE2\x82\xAC", KMOD_RALT);  // AltGr+E: € is not in CP437
  // The right Alt key is AltGr here: its text is typed as it comes, where the left Alt would make
  // an extended code of the letter.
  tap(SDL_SCANCODE_M, 'm', "\xC2\xB5", KMOD_RALT);      // AltGr+M: µ
  tap(SDL_SCANCODE_SPACE, ' ', " ");
  // Six taps give five strings, since the euro sign leaves nothing behind.
  EXPECT_EQ(typed(), (Keys{"a", ch(132), ch(225), ch(230), " "}));
}

TEST_F(SdlKeyboardTest, ControlKeysAndCtrlLetters) {
  tap(SDL_SCANCODE_RETURN, SDLK_RETURN, nullptr);
  tap(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, nullptr);
  tap(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, nullptr);
  // SDL sends text for this key too, yet a single Tab may arrive.
  tap(SDL_SCANCODE_TAB, SDLK_TAB, "\t");
  tap(SDL_SCANCODE_G, 'g', nullptr, KMOD_LCTRL);
  // On a German layout the key labelled Z sits where a US keyboard has Y.
  tap(SDL_SCANCODE_Y, 'z', nullptr, KMOD_RCTRL);
  EXPECT_EQ(typed(), (Keys{ch(13), ch(27), ch(8), ch(9), ch(7), ch(26)}));
}

TEST_F(SdlKeyboardTest, ExtendedKeysAreNulAndTheirScanCode) {
  struct Case {
    SDL_Scancode scancode;
    int scan;
  };
  const Case cases[] = {
      {SDL_SCANCODE_UP, 72},       {SDL_SCANCODE_DOWN, 80},   {SDL_SCANCODE_LEFT, 75},
      {SDL_SCANCODE_RIGHT, 77},    {SDL_SCANCODE_F1, 59},     {SDL_SCANCODE_F10, 68},
      {SDL_SCANCODE_HOME, 71},     {SDL_SCANCODE_END, 79},    {SDL_SCANCODE_PAGEUP, 73},
      {SDL_SCANCODE_PAGEDOWN, 81}, {SDL_SCANCODE_INSERT, 82}, {SDL_SCANCODE_DELETE, 83}};
  for (const Case& c : cases) {
    // The key symbol is 0, so the scancode alone has to identify the key.
    tap(c.scancode, 0, nullptr);
    EXPECT_EQ(typed(), Keys{extendedKey(c.scan)}) << c.scan;
  }
}

TEST_F(SdlKeyboardTest, AltWithKeypadDigitsTypesTheCode) {
  setNumLock(true);
  down(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT);
  // With the host's NumLock on SDL sends the digits as text too; they must not be typed.
  for (SDL_Scancode digit : {SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_4})
    tap(digit, 0,
        digit == SDL_SCANCODE_KP_2   ? "2"
        : digit == SDL_SCANCODE_KP_3 ? "3"
                                     : "4",
        KMOD_LALT);
  // The digits are collected while Alt is down, and nothing reaches the program until it comes up.
  EXPECT_TRUE(typed().empty());
  up(SDL_SCANCODE_LALT, SDLK_LALT);
  // The digits 2, 3, 4 add up to one character with code 234.
  EXPECT_EQ(typed(), Keys{ch(234)});
}

TEST_F(SdlKeyboardTest, AltWithALetterIsItsExtendedCode) {
  // The text "x" that follows the press must be swallowed, or the letter would be typed after the
  // extended code.
  tap(SDL_SCANCODE_X, 'x', "x", KMOD_LALT);
  EXPECT_EQ(typed(), Keys{extendedKey(45)});
}

TEST_F(SdlKeyboardTest, KeypadFollowsTheMachinesNumLockNotTheHosts) {
  setNumLock(true);
  tap(SDL_SCANCODE_KP_8, SDLK_KP_8, nullptr);  // host NumLock off: SDL sends no text
  tap(SDL_SCANCODE_KP_4, SDLK_KP_4, "4", KMOD_NUM);
  setNumLock(false);
  // The host's text says 8, but the machine's NumLock is off, so the key is Up with scan code 72.
  // Keypad keys are decided by the scancode and the machine's flag, and their text is dropped.
  tap(SDL_SCANCODE_KP_8, SDLK_KP_8, "8", KMOD_NUM);
  tap(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, nullptr);
  EXPECT_EQ(typed(), (Keys{"8", "4", extendedKey(72), extendedKey(83)}));
}

TEST_F(SdlKeyboardTest, LockKeysToggleTheFlagByte) {
  tap(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, nullptr);
  EXPECT_TRUE(memory.numLock());
  tap(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, nullptr);
  tap(SDL_SCANCODE_INSERT, SDLK_INSERT, nullptr);
  // Ins both toggles its bit and types a key, while the other two just toggle.
  EXPECT_EQ(memory.keyboardFlags(), Memory::kNumLock | Memory::kCapsLock | Memory::kInsert);
  tap(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, nullptr);
  EXPECT_FALSE(memory.numLock());
  EXPECT_EQ(typed(), Keys{extendedKey(82)});  // only Ins is a key
}

TEST_F(SdlKeyboardTest, TheMachineRepeatsAHeldKeyAndIgnoresTheHostsRepeat) {
  sdl.setRepeatTiming(RepeatTiming::fromMode(32, 1));  // 0.25 s, then 30 a second
  down(SDL_SCANCODE_A, 'a');
  text("a");
  now += 0.1;
  // Marked as a repeat, so neither this press nor the text after it may type a second "a" or
  // restart the delay.
  down(SDL_SCANCODE_A, 'a', KMOD_NONE, true);  // the host's own repeat, with its text
  text("a");
  sdl.repeat(keyboard, now);
  EXPECT_EQ(typed(), Keys{"a"});
  ASSERT_TRUE(sdl.nextRepeat());
  // 100.0 + 0.25: still counted from the first press.
  EXPECT_DOUBLE_EQ(*sdl.nextRepeat(), 100.25);
  // Repeats fall due at 100.25 and one and two intervals later, so three are waiting; the extra
  // millisecond absorbs rounding.
  now = 100.25 + 2 * 0.03336 + 0.001;
  sdl.repeat(keyboard, now);
  EXPECT_EQ(typed(), (Keys{"a", "a", "a"}));
  up(SDL_SCANCODE_A, 'a');
  now += 1;
  sdl.repeat(keyboard, now);
  EXPECT_TRUE(typed().empty());
  EXPECT_EQ(sdl.nextRepeat(), std::nullopt);
}

TEST_F(SdlKeyboardTest, ExtendedKeysRepeatToo) {
  down(SDL_SCANCODE_DOWN);
  now += 0.5;  // the default delay
  sdl.repeat(keyboard, now);
  // One from the press and one repeat, due exactly when the delay ends. No text event is needed,
  // as the press itself gives the key's string.
  EXPECT_EQ(typed(), (Keys{extendedKey(80), extendedKey(80)}));
  sdl.reset();  // the window lost the keyboard: the key counts as released
  now += 1;
  sdl.repeat(keyboard, now);
  EXPECT_TRUE(typed().empty());
}

}  // namespace
}  // namespace wv
