#pragma once

#include <string>
#include <string_view>

#include "machine/dos_name.h"

namespace wv {

// Case folding of CP437 text: A-Z and the accented pairs Ä ä, Ö ö, Ü ü, É é, Ñ ñ, Å å, Ç ç.
// Every other character (ß among them, which has no capital) is left unchanged. The shell folds
// by the same table as DOS file names, so a name it upper-cases is the name DOS shows.
inline char toUpperCp437(char ch) {
  return dosUpper(ch);
}
inline char toLowerCp437(char ch) {
  return dosLower(ch);
}
inline std::string toUpperCp437(std::string_view text) {
  return dosUpper(text);
}
inline std::string toLowerCp437(std::string_view text) {
  return dosLower(text);
}

}  // namespace wv
