/*
 * Prints the CHKDSK report of one drive. countDrive walks the folders and adds up entries and
 * their space in allocation units, while volumeFigures supplies the size, free space and serial
 * number of the volume. chkdskUtility checks the arguments first, then puts both sources into one
 * table and prints it in aligned columns. Nothing makes the counted space and the free space add
 * up to the total.
 */
#include <fmt/format.h>
#include <sys/stat.h>

#include <set>
#include <utility>

#include "machine/builtin_commands.h"
#include "machine/command_line.h"
#include "machine/dos_messages.h"
#include "machine/machine.h"
#include "machine/report_format.h"

// CHKDSK [drive:] [/F]: the report of a drive in the DOS layout, from its host folder. There is
// nothing to repair: the host's file system keeps itself whole.
namespace wv {
namespace {

struct DiskCensus {
  std::uintmax_t directories = 0;
  std::uintmax_t files = 0, fileBytes = 0;
  std::uintmax_t hiddenFiles = 0, hiddenBytes = 0;
};

std::uintmax_t allocated(std::uintmax_t size, std::uintmax_t unit) {
  // Rounds up to whole units: with 4096-byte units, 1 byte takes 4096 and 4097 bytes take 8192,
  // while an empty file takes none. A unit of 0 would divide by zero, so the size is then used as
  // it is.
  return unit == 0 ? size : (size + unit - 1) / unit * unit;
}

// Walks the drive through its DOS names, so that nothing outside the drive's folder counts;
// a folder reached twice (through a link inside the drive) counts once.
DiskCensus countDrive(const Drives& drives, char drive, std::uintmax_t unit) {
  DiskCensus census;
  std::set<std::pair<dev_t, ino_t>> seen;
  // Folders still to be read, each ending in a backslash because the pattern is appended directly.
  std::vector<std::string> folders{std::string{drive, ':', '\\'}};
  while (!folders.empty()) {
    const std::string folder = folders.back();
    folders.pop_back();
    for (const DosEntry& entry : drives.find(folder + "*.*")) {
      // This test comes first, so a hidden folder counts as a folder and not as a hidden file.
      if (entry.attributes.directory) {
        struct stat status {};
        // Device and inode identify a folder whatever name led to it, which also ends the walk
        // when links form a circle. A folder that stat cannot read is left out with all it
        // contains.
        if (::stat(entry.host.c_str(), &status) != 0 ||
            !seen.emplace(status.st_dev, status.st_ino).second) {
          continue;
        }
        ++census.directories;
        folders.push_back(folder + entry.name + "\\");
      } else if (entry.attributes.hidden || entry.attributes.system) {
        ++census.hiddenFiles;
        census.hiddenBytes += allocated(entry.size, unit);
      } else {
        ++census.files;
        census.fileBytes += allocated(entry.size, unit);
      }
    }
  }
  return census;
}

}  // namespace

void chkdskUtility(CommandContext& context) {
  Drives& drives = context.machine.drives();
  char drive = drives.currentDrive();
  for (const std::string& word : splitArguments(argumentText(context.arguments))) {
    const std::string upper = dosUpper(word);
    // Both switches are accepted without effect.
    if (upper == "/F" || upper == "/V") continue;
    if (upper.size() == 2 && upper[1] == ':') {
      // If several drives are named, the last one counts.
      drive = upper[0];
    } else {
      return context.say(fmt::format("{} - {}", kInvalidParameter, word));
    }
  }
  if (!drives.mounted(drive)) return context.say(kInvalidDrive);
  const std::optional<VolumeFigures> volume = volumeFigures(drives.hostFolder(drive));
  if (!volume) return context.say(kAccessDenied);

  const DiskCensus census = countDrive(drives, drive, volume->unitBytes);
  // Each folder is charged one allocation unit, however many entries it has.
  const std::uintmax_t directoryBytes = census.directories * volume->unitBytes;
  const std::uintmax_t units = volume->unitBytes ? volume->totalBytes / volume->unitBytes : 0;
  const std::uintmax_t freeUnits = volume->unitBytes ? volume->freeBytes / volume->unitBytes : 0;
  const std::pair<std::uintmax_t, std::string> lines[] = {
      {volume->totalBytes, "Bytes Speicherplatz auf dem Datentr\x84ger insgesamt"},
      {census.hiddenBytes,
       fmt::format("Bytes in {} versteckten Dateien", groupedNumber(census.hiddenFiles))},
      {directoryBytes,
       fmt::format("Bytes in {} Verzeichnissen", groupedNumber(census.directories))},
      {census.fileBytes, fmt::format("Bytes in {} Benutzerdateien", groupedNumber(census.files))},
      {volume->freeBytes, "Bytes auf dem Datentr\x84ger verf\x81gbar"},
      {volume->unitBytes, "Bytes in jeder Zuordnungseinheit"},
      {units, "Zuordnungseinheiten auf dem Datentr\x84ger insgesamt"},
      {freeUnits, "Zuordnungseinheiten auf dem Datentr\x84ger verf\x81gbar"},
      {kConventionalBytes, "Bytes Gesamtspeicher"},
      {conventionalFreeBytes(), "Bytes frei"},
  };
  // Numbers take 11 columns, or more if the longest needs them, so that the texts line up.
  std::size_t width = 11;
  for (const auto& [value, text] : lines) width = std::max(width, groupedNumber(value).size());

  context.say();
  context.say(fmt::format("Datentr\x84ger in Laufwerk {} hat keine Bezeichnung", drive));
  context.say(fmt::format("Datentr\x84gernummer: {}", serialText(volume->serial)));
  context.say();
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    // Blank lines set off the allocation units, which start at entry 5, and the memory figures,
    // which start at entry 8. These positions must follow any change to the table.
    if (i == 5 || i == 8) context.say();
    context.say(fmt::format("{:>{}} {}", groupedNumber(lines[i].first), width, lines[i].second));
  }
}

}  // namespace wv
