/*
 * Folds the case of CP437 text by lookup in two 256-entry tables, one for each direction, which
 * are filled on first use and then only read. Strings are mapped byte by byte through the same
 * tables as single characters, so a result is as long as its input.
 */
#include "console/case_mapping.h"

#include <array>
#include <cstdint>

namespace wv {
namespace {

struct CasePair {
  std::uint8_t upper, lower;
};

constexpr std::array<CasePair, 7> kAccentedPairs = {{
    {0x8E, 0x84},  // Ä ä
    {0x99, 0x94},  // Ö ö
    {0x9A, 0x81},  // Ü ü
    {0x90, 0x82},  // É é
    {0xA5, 0xA4},  // Ñ ñ
    {0x8F, 0x86},  // Å å
    {0x80, 0x87},  // Ç ç
}};

// Both directions as one 256-entry table each, built once.
struct CaseTables {
  std::array<char, 256> upper{}, lower{};
  CaseTables() {
    // Every code first maps to itself; the loops below then overwrite just the letters that have a
    // partner.
    for (int code = 0; code < 256; ++code) upper[code] = lower[code] = char(code);
    for (int code = 'a'; code <= 'z'; ++code) {
      upper[code] = char(code - 'a' + 'A');
      lower[code - 'a' + 'A'] = char(code);
    }
    for (const CasePair& pair : kAccentedPairs) {
      upper[pair.lower] = char(pair.upper);
      lower[pair.upper] = char(pair.lower);
    }
  }
};

const CaseTables& tables() {
  static const CaseTables instance;
  return instance;
}

std::string mapEach(std::string_view text, const std::array<char, 256>& table) {
  std::string result(text.size(), '\0');
  // The cast matters where char is signed: 0x84 would otherwise index the table at -124 instead of
  // 132.
  for (std::size_t i = 0; i < text.size(); ++i) result[i] = table[std::uint8_t(text[i])];
  return result;
}

}  // namespace

char toUpperCp437(char ch) {
  return tables().upper[std::uint8_t(ch)];
}

char toLowerCp437(char ch) {
  return tables().lower[std::uint8_t(ch)];
}

std::string toUpperCp437(std::string_view text) {
  return mapEach(text, tables().upper);
}

std::string toLowerCp437(std::string_view text) {
  return mapEach(text, tables().lower);
}

}  // namespace wv
