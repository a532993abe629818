#pragma once

#include <filesystem>
#include <string_view>

namespace wv {

// Appends `bytes` to an existing file with its own open, write and close. Returns false, and
// creates nothing, when the file does not exist. A failed append takes the file back to its
// old length, so no cut-off piece is left, and raises the run-time error (61 full disk,
// 70 read-only file or medium, 75 otherwise).
bool appendToExistingFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace wv
