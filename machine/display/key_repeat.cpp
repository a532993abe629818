#include "machine/display/key_repeat.h"

#include <algorithm>
#include <cstdint>

namespace wv {

RepeatTiming RepeatTiming::fromMode(int rate, int delay) {
  // The keyboard controller's typematic byte: code 0 (RATE=32) repeats every 8 x 4.17 ms,
  // code 31 (RATE=1) every 15 x 8 x 4.17 ms.
  const int code = 32 - std::clamp(rate, 1, 32);
  const double period = (8 + (code & 7)) * double(1 << (code >> 3)) * 0.00417;
  return RepeatTiming{0.25 * std::clamp(delay, 1, 4), period};
}

void KeyRepeat::press(double now, KeyString key) {
  held_ = true;
  key_ = std::move(key);
  next_ = now + timing_.delay;
}

void KeyRepeat::attach(const KeyString& key) {
  if (held_ && key_.empty()) key_ = key;
}

void KeyRepeat::release() {
  held_ = false;
  key_.clear();
}

int KeyRepeat::takeDue(double now) {
  if (!held_ || key_.empty()) return 0;
  if (now < next_) return 0;
  const auto due = std::int64_t((now - next_) / timing_.interval) + 1;
  next_ += double(due) * timing_.interval;
  // Repeats beyond what the buffer holds would be dropped anyway.
  return int(std::min<std::int64_t>(due, std::int64_t(Keyboard::kCapacity)));
}

std::optional<double> KeyRepeat::nextDue() const {
  if (!held_ || key_.empty()) return std::nullopt;
  return next_;
}

}  // namespace wv
