#include "machine/dos_name.h"

#include <algorithm>
#include <array>
#include <utility>

#include "machine/cp437.h"

namespace wv {
namespace {

// CP437 letters with both cases: lower, upper.
constexpr std::array<std::pair<unsigned char, unsigned char>, 7> kAccentedPairs{{
    {0x81, 0x9A},  // ü Ü
    {0x82, 0x90},  // é É
    {0x84, 0x8E},  // ä Ä
    {0x86, 0x8F},  // å Å
    {0x87, 0x80},  // ç Ç
    {0x94, 0x99},  // ö Ö
    {0xA4, 0xA5},  // ñ Ñ
}};

constexpr std::string_view kForbidden = "\"*/:<>?\\|";

bool isForbidden(char c, bool allowWildcards) {
  if (static_cast<unsigned char>(c) < 0x20) return true;
  if (allowWildcards && (c == '*' || c == '?')) return false;
  return kForbidden.find(c) != std::string_view::npos;
}

template <class Transform>
std::string mapChars(std::string_view text, Transform transform) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), transform);
  return result;
}

// One part (name or extension) against its pattern part.
bool matchesPart(std::string_view name, std::string_view pattern) {
  std::size_t at = 0;
  for (char p : pattern) {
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
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

}  // namespace

char dosUpper(char c) {
  if (c >= 'a' && c <= 'z') return char(c - 'a' + 'A');
  const auto code = static_cast<unsigned char>(c);
  for (auto [lower, upper] : kAccentedPairs) {
    if (code == lower) return char(upper);
  }
  return c;
}

char dosLower(char c) {
  if (c >= 'A' && c <= 'Z') return char(c - 'A' + 'a');
  const auto code = static_cast<unsigned char>(c);
  for (auto [lower, upper] : kAccentedPairs) {
    if (code == upper) return char(lower);
  }
  return c;
}

std::string dosUpper(std::string_view name) {
  return mapChars(name, [](char c) { return dosUpper(c); });
}

std::string dosLower(std::string_view name) {
  return mapChars(name, [](char c) { return dosLower(c); });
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
