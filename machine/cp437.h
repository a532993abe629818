#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wv {

// The character a CP437 code shows on screen (codes 1-31 and 127 as their glyphs, 0 as a blank).
char32_t cp437ToUnicode(std::uint8_t code);

// The CP437 code of a Unicode character; control characters map to themselves.
std::optional<std::uint8_t> unicodeToCp437(char32_t character);

// CP437 bytes as UTF-8, every code shown as its glyph.
std::string cp437ToUtf8(std::string_view text);

// UTF-8 as CP437 bytes; nullopt when the text is not valid UTF-8 or holds a character CP437 lacks.
std::optional<std::string> utf8ToCp437(std::string_view text);

// Decodes one UTF-8 character at `pos`, advancing it; nullopt when the bytes are not valid UTF-8.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos);

void appendUtf8(std::string& out, char32_t character);

}  // namespace wv
