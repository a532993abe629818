/*
 * Decides what a command word starts. The word is split into folder, stem and extension, then
 * findProgram tries registered programs and utilities, the word's own folder or the bare name, the
 * folders of the DOS PATH and at last the host's search path, and returns the first match. Within
 * a folder programIn chooses the file name and fileIn the kind of program.
 */
#include "machine/program_lookup.h"

#include <array>
#include <vector>

#include "machine/dos_environment.h"
#include "machine/dos_name.h"
#include "machine/drives.h"
#include "machine/host_process.h"
#include "machine/internal_commands.h"

namespace wv {
namespace fs = std::filesystem;
namespace {

struct NameParts {
  std::string folder;  // with its drive and trailing backslash, or empty
  std::string stem, extension;
};

// "C:\DOS\mem.exe" gives the folder "C:\DOS\", the stem "MEM" and the extension "EXE"; "A:X" gives
// the folder "A:". The last dot divides the name, and a name ending in a dot counts as having no
// extension.
NameParts nameParts(std::string_view word) {
  const std::size_t separator = word.find_last_of("\\:");
  NameParts parts;
  std::string_view name = word;
  if (separator != std::string_view::npos) {
    parts.folder = word.substr(0, separator + 1);
    name = word.substr(separator + 1);
  }
  const std::size_t dot = name.rfind('.');
  parts.stem = dosUpper(name.substr(0, dot));
  if (dot != std::string_view::npos) parts.extension = dosUpper(name.substr(dot + 1));
  return parts;
}

bool isRegularFile(const fs::path& host) {
  std::error_code error;
  // The error_code overload turns a failed look-up into false instead of an exception.
  return fs::is_regular_file(host, error);
}

std::optional<ProgramLocation> fileIn(const Drives& drives, const std::string& folder,
                                      const std::string& name) {
  const std::optional<ResolvedPath> file = drives.resolve(folder + name);
  if (!file || !file->exists || !isRegularFile(file->host)) return std::nullopt;
  const std::string extension = nameParts(name).extension;
  using Kind = ProgramLocation::Kind;
  Kind kind = Kind::HostProgram;
  // BAT and COM go by extension before the host is asked, so a batch file marked executable there
  // is still a batch file. An EXE that the host can run is a host program, otherwise a DOS one; a
  // README.TXT that is not executable is no program at all.
  if (extension == "BAT") {
    kind = Kind::Batch;
  } else if (extension == "COM") {
    kind = Kind::ComImage;
  } else if (!isHostExecutable(file->host)) {
    if (extension != "EXE") return std::nullopt;
    kind = Kind::DosExecutable;
  }
  return ProgramLocation{kind, {}, file->host, file->dosText()};
}

std::optional<ProgramLocation> programIn(const Drives& drives, const std::string& folder,
                                         const NameParts& parts) {
  const std::string name =
      parts.extension.empty() ? parts.stem : parts.stem + "." + parts.extension;
  if (parts.extension.empty()) {
    // The order decides between files of the same stem: COM before EXE before BAT. The bare name
    // comes last.
    for (std::string_view extension : {".COM", ".EXE", ".BAT"}) {
      if (auto found = fileIn(drives, folder, name + std::string(extension))) return found;
    }
  }
  return fileIn(drives, folder, name);
}

std::vector<std::string> pathFolders(const DosEnvironment& environment) {
  std::vector<std::string> folders;
  // Keeps the value alive, since the view below points into it.
  const std::string pathText = environment.get("PATH").value_or("");
  std::string_view path = pathText;
  while (!path.empty()) {
    const std::size_t semicolon = path.find(';');
    std::string folder(path.substr(0, semicolon));
    if (!folder.empty()) {
      // The folder is later joined to a name by plain concatenation, so "C:\DOS" needs a backslash
      // added. "D:" is left alone, as a backslash would turn it into the drive's root. Empty
      // entries, as in "A:;;B:", are skipped.
      if (folder.back() != '\\' && folder.back() != ':') folder += '\\';
      folders.push_back(std::move(folder));
    }
    if (semicolon == std::string_view::npos) break;
    path.remove_prefix(semicolon + 1);
  }
  return folders;
}

}  // namespace

std::optional<ProgramLocation> findProgram(
    const Drives& drives, const DosEnvironment& environment, std::string_view word,
    const std::function<bool(std::string_view)>& isRegistered) {
  const NameParts parts = nameParts(word);
  // A word such as "C:" names no program.
  if (parts.stem.empty()) return std::nullopt;
  // The folder is not looked at here, so a registered name or utility wins over a file even when
  // typed with a path. With the extension BAT the word goes straight to the files.
  if (parts.extension.empty() || parts.extension == "COM" || parts.extension == "EXE") {
    using Kind = ProgramLocation::Kind;
    if (isRegistered(parts.stem)) return ProgramLocation{Kind::Registered, parts.stem, {}, {}};
    if (findUtility(parts.stem)) return ProgramLocation{Kind::Utility, parts.stem, {}, {}};
  }
  // A word with a folder is not searched for along PATH or on the host.
  if (!parts.folder.empty()) return programIn(drives, parts.folder, parts);
  if (auto found = programIn(drives, "", parts)) return found;
  for (const std::string& folder : pathFolders(environment)) {
    if (auto found = programIn(drives, folder, parts)) return found;
  }
  const std::string hostName = hostNameOfDos(std::string(word));
  if (auto host = findOnHostPath(hostName)) {
    return ProgramLocation{ProgramLocation::Kind::HostProgram, {}, *host, {}};
  }
  return std::nullopt;
}

}  // namespace wv
