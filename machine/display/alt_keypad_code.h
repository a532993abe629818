#pragma once

#include <cstdint>
#include <optional>

namespace wv {

// Typing a character by its code: keypad digits while Alt is held, delivered when Alt comes
// up (Alt+2, 3, 4 gives code 234). The BIOS keeps the value modulo 256 and drops a zero.
class AltKeypadCode {
 public:
  void digit(int value) {
    value_ = (value_ * 10 + value) % 256;
    typed_ = true;
  }
  // Alt released: the code typed, if any, and the composer emptied.
  std::optional<std::uint8_t> finish() {
    const bool typed = typed_;
    const int value = value_;
    value_ = 0;
    typed_ = false;
    if (!typed || value == 0) return std::nullopt;
    return std::uint8_t(value);
  }

 private:
  int value_ = 0;
  bool typed_ = false;
};

}  // namespace wv
