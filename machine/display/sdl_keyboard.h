#pragma once

#include <SDL_events.h>

#include <optional>

#include "machine/bios_memory.h"
#include "machine/display/alt_keypad_code.h"
#include "machine/display/key_repeat.h"
#include "machine/keyboard.h"

namespace wv {

// The PC keyboard and its BIOS on top of SDL's key events: characters from text input in
// CP437, the other keys by their place on the keyboard, Alt+keypad codes, the lock keys in the
// flag byte, and the machine's own key repeat (the host's repeat is ignored).
class SdlKeyboard {
 public:
  // Takes a key press, release or text event; false for other events.
  bool handle(const SDL_Event& event, Keyboard& keyboard, Memory& memory, double now);
  // Puts the repeats of the held key that fell due into the buffer.
  void repeat(Keyboard& keyboard, double now);
  std::optional<double> nextRepeat() const { return repeat_.nextDue(); }
  void setRepeatTiming(RepeatTiming timing) { repeat_.setTiming(timing); }
  // The window lost the keyboard: nothing is held any more.
  void reset();

 private:
  void keyDown(const SDL_Keysym& key, Keyboard& keyboard, Memory& memory, double now);
  void keyUp(const SDL_Keysym& key, Keyboard& keyboard);
  void text(const char* utf8, Keyboard& keyboard);
  void type(const std::optional<KeyString>& key, SDL_Scancode scancode, Keyboard& keyboard,
            double now);

  KeyRepeat repeat_;
  AltKeypadCode altCode_;
  SDL_Scancode held_ = SDL_SCANCODE_UNKNOWN;
  // Set after a press that produced its key itself, so that the text SDL sends for the same
  // press is not typed a second time.
  bool swallowText_ = false;
};

}  // namespace wv
