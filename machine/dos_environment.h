#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wv {

// The DOS environment: variables in the order they were first set, names upper case.
class DosEnvironment {
 public:
  std::optional<std::string> get(std::string_view name) const;
  // An empty value removes the variable, as SET NAME= does.
  void set(std::string_view name, std::string_view value);
  const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }
  void clear() { entries_.clear(); }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace wv
