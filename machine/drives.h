#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wv {

// DOS file attributes. Read-only is the owner's write bit; hidden, system and archive live
// in the extended attribute `user.dos.attrib` where the host file system takes them.
struct DosAttributes {
  bool readOnly = false;
  bool hidden = false;
  bool system = false;
  bool archive = false;
  bool directory = false;
  bool operator==(const DosAttributes&) const = default;
};

// A DOS path made absolute: its drive, its components as they exist on the host (or, for
// ones that do not exist yet, as given, upper-cased), and its host path.
struct ResolvedPath {
  char drive = 'C';
  std::vector<std::string> components;  // DOS names, no separators
  std::filesystem::path host;           // existing parts matched case-insensitively,
                                        // missing parts lower-cased
  bool exists = false;
  std::string dosText() const;          // "C:\TKV65\WIVORANK.INI"
};

// A directory entry found by a wildcard search.
struct DosEntry {
  std::string name;  // the DOS name, upper-cased 8.3 form as shown by DIR
  std::filesystem::path host;
  DosAttributes attributes;
  std::uintmax_t size = 0;
};

// The machine's drives: letters mounted on host folders, the current drive and each drive's
// current directory. No DOS path reaches outside its drive's folder.
class Drives {
 public:
  explicit Drives(std::map<char, std::filesystem::path> mounts);

  bool mounted(char drive) const;
  std::filesystem::path hostFolder(char drive) const;

  char currentDrive() const { return current_; }
  // False when the drive is not mounted.
  bool setCurrentDrive(char drive);
  // The current directory of a drive in DOS form without drive, "\" or "\TKV65".
  std::string currentDirectory(char drive) const;
  // CD: false when the directory does not exist.
  bool changeDirectory(std::string_view dosPath);

  // Makes a DOS path absolute (drive letter, current directory, "." and ".." by DOS rules).
  // nullopt when the drive is not mounted or a name is not a valid DOS name.
  std::optional<ResolvedPath> resolve(std::string_view dosPath) const;

  // Entries matching a path whose last component may hold the wildcards * and ?.
  std::vector<DosEntry> find(std::string_view dosPattern, bool includeHiddenAndSystem = true,
                             bool includeDirectories = true) const;

  std::optional<DosAttributes> attributes(const std::filesystem::path& host) const;
  bool setAttributes(const std::filesystem::path& host, const DosAttributes& attributes) const;

 private:
  std::map<char, std::filesystem::path> mounts_;
  std::map<char, std::vector<std::string>> currentDirs_;
  char current_ = 'C';
};

// DOS wildcard match of a name against a pattern on name and extension ("*.TMP", "A?C.*").
bool matchesWildcard(std::string_view name, std::string_view pattern);

}  // namespace wv
