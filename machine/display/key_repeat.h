#pragma once

#include <optional>

#include "machine/keyboard.h"

namespace wv {

// When a held key repeats: first after `delay`, then every `interval` seconds.
struct RepeatTiming {
  double delay = 0.5;
  double interval = 1 / 10.9;

  // MODE CON RATE=rate DELAY=delay: rate 1 (2 a second) to 32 (30 a second), delay 1 to 4
  // quarter seconds. Values outside are taken as the nearest end.
  static RepeatTiming fromMode(int rate, int delay);
};

// The keyboard's own repeat of the key held last, timed on the machine's clock.
class KeyRepeat {
 public:
  void setTiming(RepeatTiming timing) { timing_ = timing; }
  const RepeatTiming& timing() const { return timing_; }

  // A key went down at `now`; its KeyString may follow (text input comes after the press).
  void press(double now, KeyString key = {});
  // Gives the held key its KeyString, when the press did not know it yet.
  void attach(const KeyString& key);
  void release();
  bool held() const { return held_; }

  // How many repeats of key() fell due up to `now` (at most a keyboard buffer full).
  int takeDue(double now);
  const KeyString& key() const { return key_; }
  // When the next repeat falls due, while a key with a KeyString is held.
  std::optional<double> nextDue() const;

 private:
  RepeatTiming timing_;
  bool held_ = false;
  KeyString key_;
  double next_ = 0;
};

}  // namespace wv
