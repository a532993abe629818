/*
 * Runs commands on DOS paths by parsing the argument text, settling the drive, turning the path
 * into a host path or a list of entries through Drives, and then calling the host's file system.
 * Failures become German messages said to the context, and the command returns normally. The
 * checks go from general to specific: argument count first, then the drive, then the path itself.
 * Deleting and attribute changes share filePattern(), which widens a folder to all its files, and
 * work entry by entry, so one refused file does not stop the rest.
 */
#include <fmt/format.h>
#include <unistd.h>

#include <system_error>

#include "machine/builtin_commands.h"
#include "machine/command_line.h"
#include "machine/dos_messages.h"
#include "machine/host_file.h"
#include "machine/machine.h"
#include "machine/teletype.h"

// The internal commands that change drives' folders and files.
namespace wv {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kCannotMakeDirectory = "Verzeichnis kann nicht erstellt werden";
constexpr std::string_view kCannotRemoveDirectory =
    "Ung\x81ltiger Pfad, kein Verzeichnis\r\noder Verzeichnis nicht leer";
constexpr std::string_view kCurrentDirectory =
    "Das aktuelle Verzeichnis kann nicht entfernt werden";
constexpr std::string_view kDeleteAllWarning = "Alle Dateien im Verzeichnis werden gel\x94scht!";
constexpr std::string_view kDeleteAllQuestion = "Sind Sie sicher (J/N)?";
constexpr std::string_view kBadFileName = "Ung\x81ltiger Dateiname oder Datei nicht gefunden";

bool isDirectory(const fs::path& host) {
  std::error_code error;
  return fs::is_directory(host, error);
}

// The one path argument of a command; reports and gives nullopt when there is none or more.
std::optional<std::string> singlePath(CommandContext& context) {
  const std::vector<std::string> words = splitArguments(argumentText(context.arguments));
  if (words.empty()) {
    context.say(kMissingParameter);
    return std::nullopt;
  }
  if (words.size() > 1) {
    context.say(kTooManyParameters);
    return std::nullopt;
  }
  return words.front();
}

// True means the message is already out and the caller must stop. It runs before resolve(), whose
// nullopt stands for a bad name as well as an unmounted drive and could not tell the two apart.
bool reportUnmountedDrive(CommandContext& context, std::string_view dosPath) {
  if (context.machine.drives().mounted(driveOf(context.machine.drives(), dosPath))) return false;
  context.say(kInvalidDrive);
  return true;
}

// "*.*", "*" or "????????.???": every file of the folder.
bool meansEveryFile(std::string_view pattern) {
  // The colon counts as a separator too, so "C:*.*" is judged by "*.*" alone.
  const std::size_t slash = pattern.find_last_of("\\:");
  const std::string_view name =
      slash == std::string_view::npos ? pattern : pattern.substr(slash + 1);
  if (name.find_first_not_of("*?.") != std::string_view::npos) return false;
  const std::size_t dot = name.find('.');
  const auto wholePart = [](std::string_view part, std::size_t width) {
    return part.find('*') != std::string_view::npos ||
           (part.size() >= width && part.find_first_not_of('?') == std::string_view::npos);
  };
  if (dot == std::string_view::npos) return wholePart(name, 8);
  return wholePart(name.substr(0, dot), 8) && wholePart(name.substr(dot + 1), 3);
}

}  // namespace

// Gives the letter in upper case without checking that it is mounted; a path without a drive
// prefix, the empty one included, falls to the current drive.
char driveOf(const Drives& drives, std::string_view dosPath) {
  return dosPath.size() >= 2 && dosPath[1] == ':' ? dosUpper(dosPath[0]) : drives.currentDrive();
}

// Turns a path into something find() can search: "" becomes "*.*", "C:" becomes "C:*.*", and an
// existing folder "DOCS" becomes "DOCS\*.*". A file, a missing name or a pattern comes back
// unchanged, which attribUtility() uses to see whether the path was widened.
std::string filePattern(const Drives& drives, std::string_view dosPath) {
  std::string pattern(dosPath);
  if (pattern.empty() || pattern.back() == '\\' || pattern.back() == ':') return pattern + "*.*";
  if (!hasWildcards(pattern)) {
    const std::optional<ResolvedPath> target = drives.resolve(pattern);
    if (target && target->exists && isDirectory(target->host)) return pattern + "\\*.*";
  }
  return pattern;
}

// Only J counts as yes. Redirected input gives one line, echoed to the output and judged by its
// first non-blank character; an empty line or the end of input is a no. At the keyboard nothing is
// decided until Enter follows a J or N.
bool askYesNo(CommandContext& context) {
  if (!context.streams.in.fromKeyboard()) {
    const std::optional<std::string> line = context.streams.in.readLine();
    context.streams.out.line(line ? *line : std::string());
    const std::string_view answer = line ? trimBlanks(*line) : std::string_view();
    return !answer.empty() && dosUpper(answer.front()) == 'J';
  }
  Teletype& console = context.console;
  char answer = '\0';
  for (;;) {
    const KeyString key = console.readKey();
    if (key.size() != 1) continue;
    const char typed = key.front();
    if (dosUpper(typed) == 'J' || dosUpper(typed) == 'N') {
      // At most one letter stands on the screen, so a new one replaces the old: J, N, Enter shows
      // N and returns false.
      if (answer != '\0') console.rubOut(1);
      console.put(std::uint8_t(typed));
      answer = dosUpper(typed);
    } else if (typed == '\b' && answer != '\0') {
      console.rubOut(1);
      answer = '\0';
    } else if (typed == '\r' && answer != '\0') {
      console.newLine();
      return answer == 'J';
    }
  }
}

void changeDirectoryCommand(CommandContext& context) {
  Drives& drives = context.machine.drives();
  const std::string_view text = argumentText(context.arguments);
  if (splitArguments(text).size() > 1) return context.say(kTooManyParameters);
  // No argument, or a bare drive such as "D:", shows the current directory and changes nothing.
  if (text.empty() || (text.size() == 2 && text[1] == ':')) {
    const char drive = driveOf(drives, text);
    if (!drives.mounted(drive)) return context.say(kInvalidDrive);
    return context.say(std::string{drive, ':'} + drives.currentDirectory(drive));
  }
  if (reportUnmountedDrive(context, text)) return;
  if (!drives.changeDirectory(text)) context.say(kInvalidDirectory);
}

void makeDirectoryCommand(CommandContext& context) {
  const std::optional<std::string> path = singlePath(context);
  if (!path || reportUnmountedDrive(context, *path)) return;
  const std::optional<ResolvedPath> target = context.machine.drives().resolve(*path);
  std::error_code error;
  // Empty components mean the drive's root. create_directory() also returns false without an error
  // when the directory already exists, so both its result and the error are tested. It makes one
  // level only, so a missing parent fails here too.
  if (!target || target->exists || target->components.empty() ||
      !fs::create_directory(target->host, error) || error) {
    context.say(kCannotMakeDirectory);
  }
}

void removeDirectoryCommand(CommandContext& context) {
  const std::optional<std::string> path = singlePath(context);
  if (!path || reportUnmountedDrive(context, *path)) return;
  Drives& drives = context.machine.drives();
  const std::optional<ResolvedPath> target = drives.resolve(*path);
  std::error_code error;
  // is_empty() gives false when the folder cannot be read, so such a folder is kept and reported
  // like one that is not empty.
  if (!target || !target->exists || target->components.empty() || !isDirectory(target->host) ||
      !fs::is_empty(target->host, error)) {
    return context.say(kCannotRemoveDirectory);
  }
  // The drive's current directory, or one it lies in, stays.
  const std::optional<ResolvedPath> current =
      drives.resolve(std::string{target->drive, ':'} + drives.currentDirectory(target->drive));
  // Compares the target with the start of the current directory. From C:\A\B, removing C:\A is
  // refused because its one component matches the first of two; from C:\A, removing C:\A\B passes.
  // The size test comes first so that std::equal never reads past the shorter list.
  if (current && current->components.size() >= target->components.size() &&
      std::equal(target->components.begin(), target->components.end(),
                 current->components.begin())) {
    return context.say(kCurrentDirectory);
  }
  if (!fs::remove(target->host, error) || error) context.say(kAccessDenied);
}

void deleteCommand(CommandContext& context) {
  const std::optional<std::string> path = singlePath(context);
  if (!path || reportUnmountedDrive(context, *path)) return;
  Drives& drives = context.machine.drives();
  const std::string pattern = filePattern(drives, *path);
  if (meansEveryFile(pattern)) {
    context.say(kDeleteAllWarning);
    context.streams.out.write(kDeleteAllQuestion);
    if (!askYesNo(context)) return;
  }
  // Hidden and system files and folders are left out, so they survive even "*.*"; when nothing
  // else matches, the answer is that no file was found.
  const std::vector<DosEntry> files = drives.find(pattern, false, false);
  if (files.empty()) return context.say(kFileNotFound);
  for (const DosEntry& file : files) {
    // The read-only attribute is tested separately because unlink() asks for write permission on
    // the folder, not on the file. The message comes once for each file that stays.
    if (file.attributes.readOnly || ::unlink(file.host.c_str()) != 0) context.say(kAccessDenied);
  }
}

void typeCommand(CommandContext& context) {
  const std::optional<std::string> path = singlePath(context);
  if (!path || reportUnmountedDrive(context, *path)) return;
  // A wildcard gives nullopt and so ends in the bad file name message.
  const std::optional<ResolvedPath> file =
      hasWildcards(*path) ? std::nullopt : context.machine.drives().resolve(*path);
  if (!file || !file->exists) return context.say(kBadFileName);
  if (isDirectory(file->host)) return context.say(kAccessDenied);
  try {
    const std::string bytes = readWholeFile(file->host);
    // Output stops before the first end-of-file character; without one, find() gives npos and
    // substr() takes the whole content.
    context.streams.out.write(std::string_view(bytes).substr(0, bytes.find(kDosEndOfFile)));
  } catch (const std::exception&) {
    context.say(kAccessDenied);
  }
}

// Reads all the words before touching a file, so a wrong one leaves every attribute as it was.
// Without changes it lists the attributes of the matching files; without a path it takes "*.*".
void attribUtility(CommandContext& context) {
  struct Change {
    char flag;
    bool set;
  };
  std::vector<Change> changes;
  std::optional<std::string> path;
  for (const std::string& word : splitArguments(argumentText(context.arguments))) {
    // A change is exactly a sign and one letter: "+r" sets R, while "+RH" has three characters and
    // is rejected as an invalid parameter.
    const char flag = word.size() == 2 ? dosUpper(word[1]) : '\0';
    if ((word[0] == '+' || word[0] == '-') &&
        std::string_view("RHSA").find(flag) != std::string_view::npos && flag != '\0') {
      changes.push_back({flag, word[0] == '+'});
    } else if (word[0] == '+' || word[0] == '-' || word[0] == '/' || path) {
      return context.say(fmt::format("{} - {}", kInvalidParameter, word));
    } else {
      path = word;
    }
  }
  if (path && reportUnmountedDrive(context, *path)) return;
  Drives& drives = context.machine.drives();
  const std::string pattern = filePattern(drives, path.value_or(""));
  // True when the path was used just as typed. A folder widened to "DOCS\*.*" makes it false, and
  // the search then leaves out subfolders.
  const bool named = path && !hasWildcards(*path) && pattern == *path;
  const std::vector<DosEntry> entries = drives.find(pattern, true, named);
  // Keeps the part up to and including the last separator, "C:\DOCS\" for "C:\DOCS\*.*". Without a
  // separator npos + 1 wraps to 0, and resolve() gets an empty path.
  const std::optional<ResolvedPath> folder =
      drives.resolve(pattern.substr(0, pattern.find_last_of("\\:") + 1));
  const auto dosText = [&](const DosEntry& entry) {
    std::string text = folder ? folder->dosText() : std::string();
    if (!text.empty() && text.back() != '\\') text += '\\';
    return text + entry.name;
  };
  if (entries.empty()) {
    return context.say(fmt::format("{} - {}", kFileNotFound, path.value_or(pattern)));
  }
  for (const DosEntry& entry : entries) {
    DosAttributes attributes = entry.attributes;
    if (changes.empty()) {
      context.say(fmt::format("{}    {}{}{}     {}", attributes.archive ? 'A' : ' ',
                              attributes.system ? 'S' : ' ', attributes.hidden ? 'H' : ' ',
                              attributes.readOnly ? 'R' : ' ', dosText(entry)));
      continue;
    }
    // Starts from the entry's present attributes, so those not mentioned keep their value. Changes
    // apply in typed order and the last one wins: "+R -R" leaves R clear.
    for (const Change& change : changes) {
      bool& bit = change.flag == 'R'   ? attributes.readOnly
                  : change.flag == 'H' ? attributes.hidden
                  : change.flag == 'S' ? attributes.system
                                       : attributes.archive;
      bit = change.set;
    }
    if (!drives.setAttributes(entry.host, attributes)) {
      context.say(fmt::format("{} - {}", kAccessDenied, dosText(entry)));
    }
  }
}

}  // namespace wv
