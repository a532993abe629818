#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace wv {

// A number with the German thousands separator: 1234567 is "1.234.567".
std::string groupedNumber(std::uintmax_t value);

// The size and free space of the host file system holding a folder, with its allocation unit.
struct VolumeFigures {
  std::uintmax_t totalBytes = 0, freeBytes = 0, unitBytes = 0;
  std::uint32_t serial = 0;
};
std::optional<VolumeFigures> volumeFigures(const std::filesystem::path& folder);

// "1A2B-3C4D"
std::string serialText(std::uint32_t serial);

// The machine's conventional memory as the reports give it: 640K, of which the DOS area
// below the program segment is in use.
inline constexpr std::uintmax_t kConventionalBytes = 640 * 1024;
std::uintmax_t conventionalFreeBytes();

}  // namespace wv
