#pragma once

#include <filesystem>
#include <string_view>

namespace wv {

// Files written so that a crash or a full disk never leaves a cut-off one: the bytes go to a
// hidden temporary file in the same folder, which is flushed (fsync), renamed into place, and
// the folder flushed. Failures throw std::system_error carrying the errno; the temporary file
// is removed and whatever was there before stays as it was.

// Replaces `file` (or creates it); an existing file keeps its permissions.
void replaceFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Creates `file` unless something exists under that name: then false, and nothing changes.
// A file private to its owner is readable and writable by the owner only.
bool createFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                          bool privateToOwner = false);

}  // namespace wv
