#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "machine/cp437.h"

namespace wv::testing {

// Readable expectations: UTF-8 text with LF line ends as the CP437 bytes with CR LF that the
// program writes.
inline std::string dosText(std::string_view utf8) {
  const auto cp437 = utf8ToCp437(utf8);
  if (!cp437) throw std::invalid_argument("not CP437 text");
  std::string bytes;
  for (const char ch : *cp437) {
    if (ch == '\n') bytes += '\r';
    bytes += ch;
  }
  return bytes;
}

}  // namespace wv::testing
