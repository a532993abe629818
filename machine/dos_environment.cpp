/*
 * Keeps the variables in a list searched by upper-cased name, so that case does not matter in
 * get() or set(). A new value leaves a variable in its place; removing it and setting it again
 * moves it to the end.
 */
#include "machine/dos_environment.h"

#include <algorithm>

#include "machine/dos_name.h"

namespace wv {

std::optional<std::string> DosEnvironment::get(std::string_view name) const {
  const std::string key = dosUpper(name);
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const auto& entry) { return entry.first == key; });
  if (found == entries_.end()) return std::nullopt;
  return found->second;
}

void DosEnvironment::set(std::string_view name, std::string_view value) {
  const std::string key = dosUpper(name);
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const auto& entry) { return entry.first == key; });
  // Removing a variable that is not set does nothing.
  if (value.empty()) {
    if (found != entries_.end()) entries_.erase(found);
  } else if (found != entries_.end()) {
    found->second = value;
  } else {
    entries_.emplace_back(key, value);
  }
}

}  // namespace wv
