/*
 * Queues keys first in, first out, up to a fixed capacity, and encodes keys without a character.
 */
#include "machine/keyboard.h"

namespace wv {

KeyString extendedKey(int scanCode) {
  // The braces build the string from two characters; a C string would end at the NUL.
  return KeyString{'\0', char(scanCode)};
}

bool Keyboard::push(const KeyString& key) {
  if (key.empty() || keys_.size() >= kCapacity) return false;
  keys_.push_back(key);
  return true;
}

KeyString Keyboard::take() {
  if (keys_.empty()) return {};
  KeyString key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace wv
