/*
 * Maps DOS paths and wildcard patterns onto host folders mounted under drive letters. resolve()
 * turns a path into upper-case components, beginning at the drive's current directory when the
 * path is relative, and locate() follows them on the host, matching each against the real names
 * there. find() resolves the folder part of a pattern the same way and lists the matching entries.
 * Both refuse symlinks that lead out of the mounted folder. The host is read anew on each call;
 * what is kept is the mounts, the current drive and one current directory per drive.
 */
#include "machine/drives.h"

#include <dirent.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <system_error>

namespace wv {
namespace fs = std::filesystem;
namespace {

constexpr int kMaxLinkHops = 40;

// Gives '\0' for anything but a letter from A to Z. The constructor refuses that value as a mount,
// so later lookups with it find nothing.
char driveLetter(char drive) {
  const char upper = dosUpper(drive);
  return upper >= 'A' && upper <= 'Z' ? upper : '\0';
}

// Calls `visit` with each name in a host folder ("." and ".." left out); an unreadable
// folder has none. Plain readdir: resolving a path reads each of its folders whole.
template <class Visit>
void forEachHostName(const fs::path& folder, Visit visit) {
  // The unique_ptr closes the folder even when `visit` throws, and does not call closedir on null.
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(folder.c_str()), ::closedir);
  if (!directory) return;
  while (const dirent* entry = ::readdir(directory.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") visit(name);
  }
}

// The names in a host folder, in byte order.
std::vector<std::string> hostNamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  forEachHostName(folder, [&](std::string_view name) { names.emplace_back(name); });
  // readdir has no fixed order; sorting makes the choice among case variants repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

// The host entries of a folder under their DOS names, the first of several case variants
// kept, in the host names' byte order.
std::vector<std::pair<std::string, fs::path>> dosEntriesOf(const fs::path& folder) {
  std::vector<std::pair<std::string, fs::path>> entries;
  std::set<std::string> seen;
  for (const std::string& host : hostNamesIn(folder)) {
    std::optional<std::string> name = dosNameOfHost(host);
    // With "README" and "readme" in one folder, the capital R (0x52) sorts before the small one
    // (0x72), so "README" is kept.
    if (name && seen.insert(*name).second) entries.emplace_back(std::move(*name), folder / host);
  }
  return entries;
}

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether DOS sees the host name as `dosName`, a valid upper-case DOS name.
bool isSeenAs(std::string_view hostName, std::string_view dosName) {
  // Beyond ASCII the lengths differ (ü is two bytes in UTF-8, one in CP437), so these names take
  // the full conversion.
  if (!isAscii(hostName)) return dosNameOfHost(hostName) == dosName;
  // The shortcut needs no check of the host name: if it equals a valid DOS name but for case, it
  // is valid itself.
  return hostName.size() == dosName.size() &&
         std::equal(hostName.begin(), hostName.end(), dosName.begin(),
                    [](char host, char dos) { return dosUpper(host) == dos; });
}

// The first host entry, in byte order, that DOS sees as `dosName`.
std::optional<fs::path> matchingHostEntry(const fs::path& folder, std::string_view dosName) {
  std::optional<std::string> first;
  forEachHostName(folder, [&](std::string_view host) {
    // Keeping the smallest name picks the same case variant as dosEntriesOf(), so a file listed by
    // find() is the one that resolve() opens.
    if (isSeenAs(host, dosName) && (!first || host < *first)) first = std::string(host);
  });
  if (!first) return std::nullopt;
  return folder / *first;
}

// Compares whole path components, so "/data/c2" is not inside "/data/c". Both paths should be
// canonical, as ".." is not worked out here.
bool isInside(const fs::path& path, const fs::path& folder) {
  return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first ==
         folder.end();
}

// False when `host` is a symlink that leads out of the drive's folder, dangling or not, or
// that loops.
bool staysInside(const fs::path& host, const fs::path& canonicalMount) {
  std::error_code error;
  fs::path path = host;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    if (!fs::is_symlink(fs::symlink_status(path, error))) {
      // At hop 0 the entry is no symlink and lies in a folder already accepted; after a link, the
      // place it led to is what counts.
      return hop == 0 || isInside(path, canonicalMount);
    }
    const fs::path target = fs::read_symlink(path, error);
    if (error) return false;
    // A relative target starts from the link's own folder, and an absolute one replaces it.
    // weakly_canonical leaves a dangling link at the end unresolved, so the loop goes on to follow
    // it.
    path = fs::weakly_canonical(fs::absolute(path.parent_path() / target, error), error);
    if (error) return false;
  }
  return false;
}

// The mount may itself be reached through a symlink, so it is resolved too before link targets are
// compared with it.
fs::path canonicalFolder(const fs::path& folder) {
  std::error_code error;
  return fs::weakly_canonical(fs::absolute(folder, error), error);
}

std::string joinComponents(const std::vector<std::string>& components) {
  std::string text;
  for (const std::string& component : components) text += "\\" + component;
  // No components means the root, a single backslash; "DOS" and "BIN" give "\DOS\BIN".
  return text.empty() ? "\\" : text;
}

}  // namespace

std::string ResolvedPath::dosText() const {
  return std::string{drive, ':'} + joinComponents(components);
}

Drives::Drives(std::map<char, fs::path> mounts) {
  for (auto& [drive, folder] : mounts) {
    const char letter = driveLetter(drive);
    if (letter == '\0') throw std::invalid_argument("not a drive letter: " + std::string{drive});
    mounts_[letter] = std::move(folder);
  }
  // Without a C: the lowest mounted letter becomes the current drive.
  if (!mounts_.empty() && !mounts_.contains('C')) current_ = mounts_.begin()->first;
}

bool Drives::mounted(char drive) const {
  return mounts_.contains(driveLetter(drive));
}

fs::path Drives::hostFolder(char drive) const {
  const auto mount = mounts_.find(driveLetter(drive));
  return mount == mounts_.end() ? fs::path() : mount->second;
}

bool Drives::setCurrentDrive(char drive) {
  if (!mounted(drive)) return false;
  current_ = driveLetter(drive);
  return true;
}

std::string Drives::currentDirectory(char drive) const {
  const auto directory = currentDirs_.find(driveLetter(drive));
  return directory == currentDirs_.end() ? "\\" : joinComponents(directory->second);
}

bool Drives::changeDirectory(std::string_view dosPath) {
  const std::optional<ResolvedPath> target = resolve(dosPath);
  std::error_code error;
  if (!target || !target->exists || !fs::is_directory(target->host, error)) return false;
  // Stores the components already upper-cased and freed of "..". A path with a drive letter
  // changes that drive's directory and leaves the current drive alone.
  currentDirs_[target->drive] = target->components;
  return true;
}

std::optional<ResolvedPath> Drives::resolve(std::string_view dosPath) const {
  char drive = current_;
  if (dosPath.size() >= 2 && dosPath[1] == ':') {
    drive = driveLetter(dosPath[0]);
    dosPath.remove_prefix(2);
  }
  if (!mounted(drive)) return std::nullopt;

  std::vector<std::string> components;
  if (dosPath.starts_with('\\')) {
    dosPath.remove_prefix(1);
  } else if (const auto current = currentDirs_.find(drive); current != currentDirs_.end()) {
    // A path such as "D:FOO" continues from the current directory of D:, not of the current drive.
    components = current->second;
  }
  while (!dosPath.empty()) {
    const std::size_t separator = dosPath.find('\\');
    const std::string_view component = dosPath.substr(0, separator);
    // A trailing backslash leaves nothing to read, so "\FOO\" is the same as "\FOO". An empty
    // component in the middle is refused by normalizeDosName().
    dosPath =
        separator == std::string_view::npos ? std::string_view() : dosPath.substr(separator + 1);
    if (component == ".") continue;
    if (component == "..") {
      // At the root ".." stays at the root.
      if (!components.empty()) components.pop_back();
      continue;
    }
    const std::optional<std::string> name = normalizeDosName(component);
    if (!name) return std::nullopt;
    components.push_back(dosUpper(*name));
  }
  return locate(drive, std::move(components));
}

std::optional<ResolvedPath> Drives::locate(char drive, std::vector<std::string> components) const {
  // The drive must be mounted, or at() throws; resolve() has checked it.
  ResolvedPath resolved{drive, std::move(components), mounts_.at(drive), true};
  const fs::path canonicalMount = canonicalFolder(resolved.host);
  for (const std::string& component : resolved.components) {
    std::optional<fs::path> match;
    if (resolved.exists) match = matchingHostEntry(resolved.host, component);
    if (!match) {
      resolved.exists = false;
      // After the first missing component the rest is appended without lookup, so `host` is where
      // a new file would go: with a host folder "Docs", "\DOCS\NEW.TXT" gives "Docs/new.txt" and
      // `exists` false.
      resolved.host /= hostNameOfDos(component);
      continue;
    }
    // A host symlink may lead anywhere inside the drive's folder, never out of it.
    if (!staysInside(*match, canonicalMount)) return std::nullopt;
    resolved.host = std::move(*match);
  }
  std::error_code error;
  // Every component may have matched and the file still be absent, as with a dangling link inside
  // the drive or a missing mount folder.
  resolved.exists = resolved.exists && fs::exists(resolved.host, error);
  return resolved;
}

std::vector<DosEntry> Drives::find(std::string_view dosPattern, bool includeHiddenAndSystem,
                                   bool includeDirectories) const {
  const std::size_t driveEnd = dosPattern.size() >= 2 && dosPattern[1] == ':' ? 2 : 0;
  const std::size_t separator = dosPattern.rfind('\\');
  // For "C:\DOS\*.COM" the last backslash is at 6, so the name starts at 7 and the folder is
  // "C:\DOS\". For "C:*.COM" it starts at 2, and "C:" alone resolves to that drive's current
  // directory.
  const std::size_t nameStart =
      separator == std::string_view::npos || separator < driveEnd ? driveEnd : separator + 1;
  const std::optional<std::string> pattern =
      normalizeDosName(dosPattern.substr(nameStart), /*allowWildcards=*/true);
  const std::optional<ResolvedPath> folder = resolve(dosPattern.substr(0, nameStart));
  if (!pattern || !folder || !folder->exists) return {};

  const fs::path canonicalMount = canonicalFolder(mounts_.at(folder->drive));
  std::error_code error;
  std::vector<DosEntry> found;
  for (auto& [name, host] : dosEntriesOf(folder->host)) {
    if (!matchesWildcard(name, *pattern) || !staysInside(host, canonicalMount)) continue;
    const fs::file_status status = fs::status(host, error);
    // status() follows links, so a link to a file or folder is listed as its target's kind;
    // devices, sockets and dangling links drop out.
    if (!fs::is_regular_file(status) && !fs::is_directory(status)) continue;
    const std::optional<DosAttributes> attributes = readDosAttributes(host);
    if (!attributes) continue;
    if (!includeDirectories && attributes->directory) continue;
    if (!includeHiddenAndSystem && (attributes->hidden || attributes->system)) continue;
    const std::uintmax_t size = attributes->directory ? 0 : fs::file_size(host, error);
    // A file whose size cannot be read is still listed, with size 0.
    found.push_back({std::move(name), std::move(host), *attributes, error ? 0 : size});
  }
  // Entries arrive in the order of the host names, where "B.TXT" comes before "a.txt"; by DOS name
  // "A.TXT" comes first.
  std::sort(found.begin(), found.end(),
            [](const DosEntry& a, const DosEntry& b) { return a.name < b.name; });
  return found;
}

std::optional<DosAttributes> Drives::attributes(const fs::path& host) const {
  return readDosAttributes(host);
}

bool Drives::setAttributes(const fs::path& host, const DosAttributes& attributes) const {
  return writeDosAttributes(host, attributes);
}

}  // namespace wv
