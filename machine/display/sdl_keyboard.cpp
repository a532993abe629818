/*
 * Turns SDL key events into the strings that the machine's keyboard buffer holds, along two paths.
 * A key with its own code, or one pressed with left Alt or Ctrl, is pushed at the press. A plain
 * character key only starts the repeat clock; the text event that follows pushes the character and
 * hands it to the repeat. `swallowText_` keeps one press from taking both paths, and `held_` is
 * the key whose release ends the repeat.
 */
#include "machine/display/sdl_keyboard.h"

#include <string_view>

#include "machine/cp437.h"
#include "machine/display/key_mapping.h"

namespace wv {
namespace {

// The two ranges rely on PcKey listing F1 to F12 and Keypad1 to Keypad9 in SDL's order: F3 is two
// past F1 in both. SDL numbers keypad 0 after 9, so it has its own case. nullopt leaves the key to
// the Alt, Ctrl or text path.
std::optional<PcKey> pcKeyOf(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
    return PcKey(int(PcKey::F1) + (scancode - SDL_SCANCODE_F1));
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
    return PcKey(int(PcKey::Keypad1) + (scancode - SDL_SCANCODE_KP_1));
  switch (scancode) {
    case SDL_SCANCODE_HOME:
      return PcKey::Home;
    case SDL_SCANCODE_UP:
      return PcKey::Up;
    case SDL_SCANCODE_PAGEUP:
      return PcKey::PgUp;
    case SDL_SCANCODE_LEFT:
      return PcKey::Left;
    case SDL_SCANCODE_RIGHT:
      return PcKey::Right;
    case SDL_SCANCODE_END:
      return PcKey::End;
    case SDL_SCANCODE_DOWN:
      return PcKey::Down;
    case SDL_SCANCODE_PAGEDOWN:
      return PcKey::PgDn;
    case SDL_SCANCODE_INSERT:
      return PcKey::Ins;
    case SDL_SCANCODE_DELETE:
      return PcKey::Del;
    case SDL_SCANCODE_RETURN:
      return PcKey::Enter;
    case SDL_SCANCODE_ESCAPE:
      return PcKey::Escape;
    case SDL_SCANCODE_BACKSPACE:
      return PcKey::Backspace;
    case SDL_SCANCODE_TAB:
      return PcKey::Tab;
    case SDL_SCANCODE_KP_0:
      return PcKey::Keypad0;
    case SDL_SCANCODE_KP_PERIOD:
    case SDL_SCANCODE_KP_COMMA:
      return PcKey::KeypadPeriod;
    case SDL_SCANCODE_KP_ENTER:
      return PcKey::KeypadEnter;
    case SDL_SCANCODE_KP_PLUS:
      return PcKey::KeypadPlus;
    case SDL_SCANCODE_KP_MINUS:
      return PcKey::KeypadMinus;
    case SDL_SCANCODE_KP_MULTIPLY:
      return PcKey::KeypadMultiply;
    case SDL_SCANCODE_KP_DIVIDE:
      return PcKey::KeypadDivide;
    default:
      return std::nullopt;
  }
}

// The key's place on a US keyboard, which is what the BIOS's Alt codes follow.
char usKeyOf(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return char('a' + (scancode - SDL_SCANCODE_A));
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return char('1' + (scancode - SDL_SCANCODE_1));
  if (scancode == SDL_SCANCODE_0) return '0';
  if (scancode == SDL_SCANCODE_MINUS) return '-';
  if (scancode == SDL_SCANCODE_EQUALS) return '=';
  return 0;
}

bool isModifier(SDL_Scancode scancode) {
  return (scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI) ||
         scancode == SDL_SCANCODE_MODE;
}

void toggleFlag(Memory& memory, std::uint8_t flag) {
  memory.write(Memory::kKeyboardFlags, memory.keyboardFlags() ^ flag);
}

bool toggleLock(SDL_Scancode scancode, Memory& memory) {
  switch (scancode) {
    case SDL_SCANCODE_NUMLOCKCLEAR:
      toggleFlag(memory, Memory::kNumLock);
      return true;
    case SDL_SCANCODE_CAPSLOCK:
      toggleFlag(memory, Memory::kCapsLock);
      return true;
    case SDL_SCANCODE_SCROLLLOCK:
      toggleFlag(memory, Memory::kScrollLock);
      return true;
    default:
      return false;
  }
}

// Left Alt is Alt. Right Alt is AltGr on the layouts that type with it, so its characters
// come through text input.
Modifiers modifiersOf(Uint16 mod) {
  Modifiers m;
  m.shift = mod & KMOD_SHIFT;
  m.alt = mod & KMOD_LALT;
  // Some hosts report AltGr as Ctrl with right Alt; counting that as Ctrl would send an AltGr
  // character down the Ctrl path and drop its text.
  m.ctrl = (mod & KMOD_CTRL) && !(mod & (KMOD_RALT | KMOD_MODE));
  return m;
}

}  // namespace

bool SdlKeyboard::handle(const SDL_Event& event, Keyboard& keyboard, Memory& memory, double now) {
  switch (event.type) {
    case SDL_KEYDOWN:
      if (event.key.repeat) {
        // The host sends text with its repeats too; let through, it would type characters on top
        // of the machine's own repeat.
        swallowText_ = true;  // the machine repeats keys itself
      } else {
        keyDown(event.key.keysym, keyboard, memory, now);
      }
      return true;
    case SDL_KEYUP:
      keyUp(event.key.keysym, keyboard);
      return true;
    case SDL_TEXTINPUT:
      if (!swallowText_) text(event.text.text, keyboard);
      return true;
    default:
      return false;
  }
}

void SdlKeyboard::keyDown(const SDL_Keysym& key, Keyboard& keyboard, Memory& memory, double now) {
  swallowText_ = true;
  // Returning here leaves `repeat_` and `held_` alone, so pressing Shift or a lock key does not
  // stop a held key from repeating.
  if (isModifier(key.scancode) || toggleLock(key.scancode, memory)) return;
  const Modifiers m = modifiersOf(key.mod);
  if (const auto pcKey = pcKeyOf(key.scancode)) {
    if (m.alt) {
      if (const auto digit = keypadDigit(*pcKey)) {
        // Digits only collect here; the character is pushed when left Alt is released, in `keyUp`.
        altCode_.digit(*digit);
        return;
      }
    }
    if (*pcKey == PcKey::Ins) toggleFlag(memory, Memory::kInsert);
    type(pcKeyString(*pcKey, m, memory.numLock()), key.scancode, keyboard, now);
    return;
  }
  if (m.alt) {
    type(altKeyString(usKeyOf(key.scancode)), key.scancode, keyboard, now);
    return;
  }
  if (m.ctrl) {
    // Ctrl goes by the character the host's layout gives the key, while Alt above goes by the
    // key's place.
    type(ctrlKeyString(char32_t(key.sym)), key.scancode, keyboard, now);
    return;
  }
  // A character key: its character follows as text input.
  swallowText_ = false;
  repeat_.press(now);
  held_ = key.scancode;
}

void SdlKeyboard::type(const std::optional<KeyString>& key, SDL_Scancode scancode,
                       Keyboard& keyboard, double now) {
  // A combination that yields no key string still ends the repeat of the key held before.
  if (!key) {
    repeat_.release();
    return;
  }
  keyboard.push(*key);
  repeat_.press(now, *key);
  held_ = scancode;
}

void SdlKeyboard::keyUp(const SDL_Keysym& key, Keyboard& keyboard) {
  swallowText_ = false;
  if (key.scancode == SDL_SCANCODE_LALT) {
    if (const auto code = altCode_.finish()) keyboard.push(KeyString(1, char(*code)));
  }
  // With A down and then B, `held_` is B: releasing A changes nothing here and B goes on
  // repeating.
  if (key.scancode == held_) {
    repeat_.release();
    held_ = SDL_SCANCODE_UNKNOWN;
  }
}

void SdlKeyboard::text(const char* utf8, Keyboard& keyboard) {
  const std::string_view text(utf8);
  int typed = 0;
  KeyString last;
  for (std::size_t pos = 0; pos < text.size();) {
    const auto character = decodeUtf8(text, pos);
    if (!character) return;
    const auto code = unicodeToCp437(*character);
    if (!code || *code < 32) continue;  // CP437 lacks it: the key types nothing
    last = KeyString(1, char(*code));
    keyboard.push(last);
    ++typed;
  }
  // Only a single character can become what the held key repeats; text that typed several, or
  // none, attaches nothing.
  if (typed == 1) repeat_.attach(last);
}

void SdlKeyboard::repeat(Keyboard& keyboard, double now) {
  for (int i = repeat_.takeDue(now); i > 0; --i) keyboard.push(repeat_.key());
}

void SdlKeyboard::reset() {
  repeat_.release();
  // The result is dropped on purpose: a half-typed code is discarded, as the release of Alt may go
  // to another window.
  altCode_.finish();
  held_ = SDL_SCANCODE_UNKNOWN;
  swallowText_ = false;
}

}  // namespace wv
