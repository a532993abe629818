#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/dos_attributes.h"
#include "machine/dos_name.h"

namespace wv {

// A DOS path made absolute: its drive, its components as DOS names (upper case), and its host
// path.
struct ResolvedPath {
  char drive = 'C';
  std::vector<std::string> components;  // DOS names, no separators
  std::filesystem::path host;           // existing parts matched case-insensitively (the
                                        // first match in byte order), missing parts lower case
  bool exists = false;                  // every part found on the host
  std::string dosText() const;          // "C:\TKV65\WIVORANK.INI"
};

// A directory entry found by a wildcard search.
struct DosEntry {
  std::string name;  // the DOS name, upper case, as shown by DIR
  std::filesystem::path host;
  DosAttributes attributes;
  std::uintmax_t size = 0;
};

// The machine's drives: letters mounted on host folders, the current drive and each drive's
// current directory. No DOS path reaches outside its drive's folder: ".." stops at the root
// and host symlinks that lead out are refused.
class Drives {
 public:
  // Letters in either case; the current drive is C: if mounted, else the first one.
  explicit Drives(std::map<char, std::filesystem::path> mounts);

  bool mounted(char drive) const;
  // Empty when the drive is not mounted.
  std::filesystem::path hostFolder(char drive) const;

  char currentDrive() const { return current_; }
  // False when the drive is not mounted.
  bool setCurrentDrive(char drive);
  // The current directory of a drive in DOS form without drive, "\" or "\TKV65".
  std::string currentDirectory(char drive) const;
  // CD: "\", "\TKV65", "TKV65", "..", "C:\DOS" (sets C:'s directory, not the current drive).
  // False when the directory does not exist.
  bool changeDirectory(std::string_view dosPath);

  // Makes a DOS path absolute: optional drive letter, "\" absolute or else relative to the
  // drive's current directory, "." and ".." by DOS rules. Only "\" separates; a trailing one
  // is allowed, a doubled one is not. nullopt when the drive is not mounted, a name is not a
  // valid DOS name (wildcards included) or a host symlink on the way leads out of the drive.
  std::optional<ResolvedPath> resolve(std::string_view dosPath) const;

  // Entries of a folder whose DOS names match the path's last component, which may hold the
  // wildcards * and ?, sorted by name. "." and ".." are never among them, nor host files that
  // are neither regular files nor folders, nor symlinks leading out of the drive.
  std::vector<DosEntry> find(std::string_view dosPattern, bool includeHiddenAndSystem = true,
                             bool includeDirectories = true) const;

  std::optional<DosAttributes> attributes(const std::filesystem::path& host) const;
  bool setAttributes(const std::filesystem::path& host, const DosAttributes& attributes) const;

 private:
  // The host path of a drive's components, matched against what exists.
  std::optional<ResolvedPath> locate(char drive, std::vector<std::string> components) const;

  std::map<char, std::filesystem::path> mounts_;
  std::map<char, std::vector<std::string>> currentDirs_;
  char current_ = 'C';
};

}  // namespace wv
