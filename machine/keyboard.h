#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace wv {

// The result of a key read: empty when no key waits; one CP437 character; or NUL followed
// by the scan code for keys without a character.
using KeyString = std::string;

KeyString extendedKey(int scanCode);

// The BIOS keyboard buffer.
class Keyboard {
 public:
  static constexpr std::size_t kCapacity = 15;

  // False (and the key dropped) when the buffer is full, as the BIOS does.
  bool push(const KeyString& key);
  bool waiting() const { return !keys_.empty(); }
  std::size_t size() const { return keys_.size(); }
  KeyString take();
  void flush() { keys_.clear(); }

 private:
  std::deque<KeyString> keys_;
};

// Scan codes of the keys the shell reads.
namespace scan {
inline constexpr int kF1 = 59, kF10 = 68, kF11 = 133, kF12 = 134;
inline constexpr int kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79;
inline constexpr int kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
}  // namespace scan

}  // namespace wv
