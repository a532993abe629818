/*
 * Converts between DOS names in CP437 and host names in UTF-8, and matches names against
 * wildcards. Case mapping goes through two tables that the other functions share. dosNameOfHost()
 * converts to CP437 first, because normalizeDosName() checks CP437 bytes, and upper-cases last;
 * hostNameOfDos() goes the other way in lower case.
 */
#include "machine/dos_name.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "machine/cp437.h"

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
    // Every byte maps to itself first, so characters without a pair pass through unchanged.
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

const CaseTables& caseTables() {
  // Built on the first call; C++ makes the initialisation of a local static thread-safe.
  static const CaseTables instance;
  return instance;
}

std::string mapEach(std::string_view text, const std::array<char, 256>& table) {
  std::string result(text.size(), '\0');
  // Where char is signed, 0x81 is negative and would index before the table without the cast.
  for (std::size_t i = 0; i < text.size(); ++i) result[i] = table[std::uint8_t(text[i])];
  return result;
}

constexpr std::string_view kForbidden = "\"*/:<>?\\|";

bool isForbidden(char c, bool allowWildcards) {
  // The cast keeps accented letters, negative where char is signed, from counting as control
  // characters.
  if (static_cast<unsigned char>(c) < 0x20) return true;
  if (allowWildcards && (c == '*' || c == '?')) return false;
  return kForbidden.find(c) != std::string_view::npos;
}

// One part (name or extension) against its pattern part.
bool matchesPart(std::string_view name, std::string_view pattern) {
  std::size_t at = 0;
  for (char p : pattern) {
    // Whatever follows the star in this part is ignored, so "A*B" matches "AXC" too.
    if (p == '*') return true;
    if (p == '?') {
      if (at < name.size()) ++at;
      continue;
    }
    if (at >= name.size() || dosUpper(name[at]) != dosUpper(p)) return false;
    ++at;
  }
  return at == name.size();
}

std::pair<std::string_view, std::string_view> splitExtension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  // The empty extension lets "*.*" match "README". With several dots the last one counts:
  // "A.B.TXT" splits into "A.B" and "TXT".
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

}  // namespace

char dosUpper(char c) {
  return caseTables().upper[std::uint8_t(c)];
}

char dosLower(char c) {
  return caseTables().lower[std::uint8_t(c)];
}

std::string dosUpper(std::string_view name) {
  return mapEach(name, caseTables().upper);
}

std::string dosLower(std::string_view name) {
  return mapEach(name, caseTables().lower);
}

std::optional<std::string> normalizeDosName(std::string_view component, bool allowWildcards) {
  const std::size_t end = component.find_last_not_of(". ");
  if (end == std::string_view::npos) return std::nullopt;  // "", ".", "..", "..."
  const std::string_view name = component.substr(0, end + 1);
  // A leading dot marks a hidden host file; DOS has no such names.
  if (name.front() == '.') return std::nullopt;
  if (std::any_of(name.begin(), name.end(),
                  [&](char c) { return isForbidden(c, allowWildcards); })) {
    return std::nullopt;
  }
  return std::string(name);
}

std::optional<std::string> dosNameOfHost(std::string_view hostName) {
  const std::optional<std::string> cp437 = utf8ToCp437(hostName);
  if (!cp437) return std::nullopt;
  const std::optional<std::string> name = normalizeDosName(*cp437);
  // A host name with trailing dots or blanks would not come back to itself.
  if (!name || *name != *cp437) return std::nullopt;
  return dosUpper(*name);
}

// The original case is lost, so the result need not name an existing file: a host file "ReadMe" is
// seen as "README", which gives "readme" here.
std::string hostNameOfDos(std::string_view dosName) {
  return cp437ToUtf8(dosLower(dosName));
}

bool hasWildcards(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

bool matchesWildcard(std::string_view name, std::string_view pattern) {
  const auto [base, extension] = splitExtension(name);
  const auto [basePattern, extensionPattern] = splitExtension(pattern);
  return matchesPart(base, basePattern) && matchesPart(extension, extensionPattern);
}

}  // namespace wv
