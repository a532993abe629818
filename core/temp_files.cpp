/*
 * Walks a fixed table of folders and, for each pattern that matches something, prints a notice,
 * runs DOS commands to clear the attributes and then deletes the matches. Searching and clearing
 * go through the emulated machine, while the deletion works on the host path held by each entry.
 */
#include "core/temp_files.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "console/console.h"
#include "console/system.h"
#include "machine/host_file.h"
#include "machine/machine.h"

namespace wv {
namespace {

struct TemporaryFolder {
  std::string_view pattern;
  std::string_view notice;
  std::string_view changeDirectory;
};

constexpr TemporaryFolder kFolders[] = {
    {"c:\\tkv65\\*.tmp", "Wivorank V6.5 hat TEMP-Dateien im eigenen Verzeichnis entdeckt!",
     "cd\\tkv65"},
    {"c:\\temp\\*.tmp", "Wivorank V6.5 hat TMP-Dateien im TEMP-Verzeichnis entdeckt!", "cd\\temp"},
};

std::vector<DosEntry> filesMatching(std::string_view pattern) {
  return machine().drives().find(pattern, true, false);
}

void announce(std::string_view notice) {
  Console::setColor(12);
  for (std::string_view line :
       {std::string_view(), notice, std::string_view(),
        std::string_view("Vernichte diese Dateien gerade, bitte warten!"), std::string_view()}) {
    Console::print({line}, Console::newline);
  }
  Console::setColor(15);
}

void deleteFiles(const std::vector<DosEntry>& files) {
  for (const DosEntry& file : files) {
    std::error_code error;
    // A file that has vanished since the search makes remove() return false without an error, so
    // only a real failure is raised.
    if (!std::filesystem::remove(file.host, error) && error)
      raiseFileError(error.value(), "cannot delete", file.host);
  }
}

void cleanUp(const TemporaryFolder& folder) {
  if (filesMatching(folder.pattern).empty()) return;
  announce(folder.notice);
  System::runCommand("cd\\");
  System::runCommand(std::string(folder.changeDirectory));
  // The pattern carries no path, so ATTRIB works on the current directory; the two CD commands
  // before it must have set that.
  System::runCommand("attrib -r -s -h *.tmp");
  // Taken again: the commands may have changed what is there.
  deleteFiles(filesMatching(folder.pattern));
}

}  // namespace

void removeTemporaryFiles() {
  for (const TemporaryFolder& folder : kFolders) cleanUp(folder);
}

}  // namespace wv
