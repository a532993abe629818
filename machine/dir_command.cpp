/*
 * Lists a folder in the wide, bare or full layout of DIR. parseOptions merges the switches,
 * directoryCommand completes the pattern and fetches the matching entries, and the helpers above
 * it format single entries. All lines of the listing go through PagedOutput, which is told whether
 * /P was given. Errors in the switches or the drive are reported before it exists. File times are
 * shifted by the clock's offset, so that they agree with the time the machine shows.
 */
#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>

#include "machine/builtin_commands.h"
#include "machine/command_line.h"
#include "machine/dos_environment.h"
#include "machine/dos_messages.h"
#include "machine/machine.h"
#include "machine/paged_output.h"
#include "machine/report_format.h"

// DIR [path] [/W] [/P] [/O] [/A] [/B], with the switches of DIRCMD first.
namespace wv {
namespace {

struct DirOptions {
  bool wide = false, paged = false, directoriesFirst = false, all = false, bare = false;
  std::optional<std::string> path;
};

// Words split on blanks and before each "/", so that "/O/P" and "C:\X/W" are two each.
std::vector<std::string> dirWords(std::string_view text) {
  std::vector<std::string> words;
  for (const std::string& word : splitArguments(text)) {
    std::size_t start = 0;
    while (start < word.size()) {
      // The search starts behind the current character, so a leading "/" does not end its own
      // word. "/O/P" gives "/O" and then "/P", and no word is ever empty, which parseOptions needs
      // for word.front().
      const std::size_t slash = word.find('/', start + 1);
      words.push_back(word.substr(start, slash - start));
      if (slash == std::string::npos) break;
      start = slash;
    }
  }
  return words;
}

// nullopt after reporting a bad switch or a second path.
std::optional<DirOptions> parseOptions(CommandContext& context) {
  DirOptions options;
  // Later switches overwrite earlier ones, so "/-P" on the command line cancels a "/P" from
  // DIRCMD. A path in DIRCMD counts as the one path allowed.
  const std::string text = context.environment.get("DIRCMD").value_or("") + " " +
                           std::string(argumentText(context.arguments));
  for (const std::string& word : dirWords(text)) {
    if (word.front() != '/') {
      if (options.path) {
        context.say(fmt::format("{} - {}", kTooManyParameters, word));
        return std::nullopt;
      }
      options.path = word;
      continue;
    }
    // "/-W" switches off. A bare "/-" is too short for that; its letter is then "-", which is
    // refused below, as is "/" alone.
    const bool negated = word.size() > 2 && word[1] == '-';
    const char letter =
        word.size() > std::size_t(negated ? 2 : 1) ? dosUpper(word[negated ? 2 : 1]) : '\0';
    bool* flag = letter == 'W'   ? &options.wide
                 : letter == 'P' ? &options.paged
                 : letter == 'O' ? &options.directoriesFirst
                 : letter == 'A' ? &options.all
                 : letter == 'B' ? &options.bare
                                 : nullptr;
    const std::size_t plainLength = negated ? 3 : 2;
    const bool takesValue = letter == 'O' || letter == 'A';
    // Only /O and /A may go on, and only with a colon: "/O:N" passes and acts like "/O", while
    // "/ON" and "/WP" are refused.
    if (!flag || (word.size() > plainLength && !(takesValue && word[plainLength] == ':'))) {
      context.say(fmt::format("{} - {}", kInvalidParameter, word));
      return std::nullopt;
    }
    *flag = !negated;
  }
  return options;
}

std::tm machineTime(const std::filesystem::path& host, double clockOffset) {
  struct stat status {};
  std::time_t when = 0;
  // The offset is in seconds and loses its fraction here. If stat fails, the time stays at the
  // start of 1970.
  if (::stat(host.c_str(), &status) == 0) when = status.st_mtime + std::time_t(clockOffset);
  std::tm local{};
  localtime_r(&when, &local);
  return local;
}

std::string stampText(const std::tm& t) {
  // tm counts months from 0 and years from 1900, so 124 for the year 2024 prints as 24.
  return fmt::format("{:02}.{:02}.{:02}  {:>5}", t.tm_mday, t.tm_mon + 1, t.tm_year % 100,
                     fmt::format("{}:{:02}", t.tm_hour, t.tm_min));
}

// NAME     EXT as DIR shows a name that fits 8.3; longer names as they are.
std::string listedName(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  const std::string_view stem =
      dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos || dot == 0 ? std::string_view() : name.substr(dot + 1);
  // Both forms are at least 12 columns wide, which keeps the sizes aligned: "README.TXT" becomes
  // "README   TXT". "." and ".." fail the test for a dot in the stem and so stay as they are.
  if (stem.size() <= 8 && extension.size() <= 3 && stem.find('.') == std::string_view::npos) {
    return fmt::format("{:<8} {:<3}", stem, extension);
  }
  return fmt::format("{:<12}", name);
}

std::string entryLine(const DosEntry& entry, double clockOffset) {
  // "<DIR>" and eight blanks fill the same 13 columns as a size.
  const std::string size = entry.attributes.directory
                               ? std::string("<DIR>") + std::string(8, ' ')
                               : fmt::format("{:>13}", groupedNumber(entry.size));
  return fmt::format("{} {} {}", listedName(entry.name), size,
                     stampText(machineTime(entry.host, clockOffset)));
}

std::string wideName(const DosEntry& entry) {
  return entry.attributes.directory ? "[" + entry.name + "]" : entry.name;
}

}  // namespace

void directoryCommand(CommandContext& context) {
  const std::optional<DirOptions> options = parseOptions(context);
  if (!options) return;
  Drives& drives = context.machine.drives();
  std::string pattern = filePattern(drives, options->path.value_or(""));
  const char drive = driveOf(drives, pattern);
  if (!drives.mounted(drive)) return context.say(kInvalidDrive);
  // "DIR NAME" lists NAME.* as well.
  const std::size_t nameStart =
      pattern.find_last_of("\\:") == std::string::npos ? 0 : pattern.find_last_of("\\:") + 1;
  // The search begins at the name, so a dot in a folder's name does not count: "C:\A.B\NAME" still
  // becomes "C:\A.B\NAME.*".
  if (pattern.find('.', nameStart) == std::string::npos) pattern += ".*";

  const std::optional<ResolvedPath> folder = drives.resolve(pattern.substr(0, nameStart));
  std::vector<DosEntry> entries = drives.find(pattern, options->all, true);
  if (options->directoriesFirst) {
    // A stable partition keeps the order that find returned within the folders and within the
    // files.
    std::stable_partition(entries.begin(), entries.end(),
                          [](const DosEntry& entry) { return entry.attributes.directory; });
  }
  PagedOutput out(context.streams.out, context.console, options->paged,
                  context.machine.video().rows());
  const double offset = context.machine.clock().offset();
  // The bare list leaves before the heading, the "." and ".." entries and the totals are added.
  if (options->bare) {
    if (entries.empty()) return out.line(kFileNotFound);
    for (const DosEntry& entry : entries) out.line(entry.name);
    return;
  }

  const std::optional<VolumeFigures> volume = volumeFigures(drives.hostFolder(drive));
  out.line(fmt::format(" Datentr\x84ger in Laufwerk {} hat keine Bezeichnung", drive));
  out.line(fmt::format(" Datentr\x84gernummer: {}", serialText(volume ? volume->serial : 0)));
  out.line(fmt::format(" Verzeichnis von {}",
                       folder ? folder->dosText() : std::string{drive, ':', '\\'}));
  out.line();

  // The folder's own entries, for a folder below the root and a pattern for every name.
  if (folder && folder->exists && !folder->components.empty() &&
      matchesWildcard(".", pattern.substr(nameStart))) {
    // Each entry is inserted at the front, so ".." must come first for "." to end up on top. They
    // are added after the sorting and before the test for an empty list, so an empty subfolder
    // still gets a listing.
    for (std::string_view name : {"..", "."}) {
      DosEntry self{
          std::string(name), name == "." ? folder->host : folder->host.parent_path(), {}, 0};
      self.attributes.directory = true;
      entries.insert(entries.begin(), self);
    }
  }
  if (entries.empty()) return out.line(kFileNotFound);

  std::uintmax_t bytes = 0;
  std::string row;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const DosEntry& entry = entries[i];
    bytes += entry.size;
    if (!options->wide) {
      out.line(entryLine(entry, offset));
      continue;
    }
    row += fmt::format("{:<16}", wideName(entry));
    // Five names of 16 columns fill an 80-column row; the second condition prints a last row that
    // is not full. Seven entries give rows of five and two.
    if (i % 5 == 4 || i + 1 == entries.size()) {
      out.line(trimBlanks(row));
      row.clear();
    }
  }
  // The count covers folders too, "." and ".." among them.
  out.line(fmt::format("{:>10} Datei(en){:>15} Bytes", entries.size(), groupedNumber(bytes)));
  // Without volume figures the free space shows as 0 and the listing still completes.
  out.line(fmt::format("{:>34} Bytes frei", groupedNumber(volume ? volume->freeBytes : 0)));
}

}  // namespace wv
