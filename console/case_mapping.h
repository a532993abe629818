#pragma once

#include <string>
#include <string_view>

namespace wv {

// Case folding of CP437 text: A-Z and the accented pairs Ä ä, Ö ö, Ü ü, É é, Ñ ñ, Å å, Ç ç.
// Every other character (ß among them, which has no capital) is left unchanged.
char toUpperCp437(char ch);
char toLowerCp437(char ch);
std::string toUpperCp437(std::string_view text);
std::string toLowerCp437(std::string_view text);

}  // namespace wv
