/*
 * Works out the figures that reports show: grouped numbers, volume sizes, serial numbers and free
 * conventional memory.
 */
#include "machine/report_format.h"

#include <fmt/format.h>
#include <sys/statvfs.h>

#include "machine/com_runner.h"

namespace wv {

std::string groupedNumber(std::uintmax_t value) {
  const std::string digits = std::to_string(value);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A point goes in where the digits still to come fill whole groups of three: 1000 gets one at
    // i = 1, with 3 left.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += '.';
    text += digits[i];
  }
  return text;
}

std::optional<VolumeFigures> volumeFigures(const std::filesystem::path& folder) {
  struct statvfs figures {};
  if (::statvfs(folder.c_str(), &figures) != 0) return std::nullopt;
  // Block counts are in units of f_frsize; f_bsize stands in when that is zero.
  const std::uintmax_t unit = figures.f_frsize ? figures.f_frsize : figures.f_bsize;
  return VolumeFigures{std::uintmax_t(figures.f_blocks) * unit,
                       std::uintmax_t(figures.f_bavail) * unit, unit,
                       std::uint32_t(figures.f_fsid ^ (figures.f_fsid >> 32))};
}

std::string serialText(std::uint32_t serial) {
  return fmt::format("{:04X}-{:04X}", serial >> 16, serial & 0xFFFF);
}

std::uintmax_t conventionalFreeBytes() {
  // A segment counts paragraphs of 16 bytes.
  return kConventionalBytes - std::uintmax_t(kProgramSegment) * 16;
}

}  // namespace wv
