#pragma once

#include <filesystem>
#include <optional>

namespace wv {

// DOS file attributes. Read-only is the owner's write bit; hidden, system and archive live
// in the extended attribute `user.dos.attrib` where the host file system takes them: its
// value is the letters of the attributes set, in the order "HSA" (for example "HA"); no
// attribute, or an empty one, means none of the three.
struct DosAttributes {
  bool readOnly = false;
  bool hidden = false;
  bool system = false;
  bool archive = false;
  bool directory = false;
  bool operator==(const DosAttributes&) const = default;
};

// The attributes of a host file or folder (symlinks followed); nullopt when it does not exist.
std::optional<DosAttributes> readDosAttributes(const std::filesystem::path& host);

// Sets read-only, hidden, system and archive (the directory flag is the file's own). On a file
// system without extended attributes only read-only is kept, silently. False when the file is
// missing or the host refuses the change.
bool writeDosAttributes(const std::filesystem::path& host, const DosAttributes& attributes);

}  // namespace wv
