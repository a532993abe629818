/*
 * Chooses the root folder of a machine and fills in what is missing there. prepareMachineRoot
 * writes the settings file, reads the settings back and uses them to create drive folders and the
 * first DOS files on C:. Drive folders and DOS files that already exist are left as they are.
 * Loading the settings and saving the clock offset go through the same machine.toml.
 */
#include "machine/machine_root.h"

#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "machine/atomic_file.h"
#include "machine/drives.h"

namespace wv {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kAutoexecBat =
    "@ECHO OFF\r\n"
    "PROMPT $P$G\r\n"
    "PATH C:\\DOS\r\n"
    "SET TEMP=C:\\TEMP\r\n";

constexpr std::string_view kConfigSys =
    "DEVICE=C:\\DOS\\HIMEM.SYS\r\n"
    "DOS=HIGH\r\n"
    "FILES=30\r\n"
    "BUFFERS=20\r\n";

// Each setting is commented out, so this text by itself sets nothing. The values are only shown,
// so a default that changes in the code has to be changed here too.
constexpr std::string_view kMachineToml =
    R"(# The settings of this Wivorank machine. Lines starting with # are comments: remove the #
# in front of a setting to change it. The values shown are the defaults.

# The printer LPT1: "spooler" (jobs go to lp as UTF-8 text), "device:/dev/usb/lp0" or
# "file:PATH" (raw CP437 bytes, as a printer takes them).
# printer = "spooler"

# The DOS version the machine reports.
# dos_version = "6.22"

# The pass phrase that opens the special menu at the password prompt. Choose your own.
# master_phrase = " Q.  Z. "

# Seconds added to the host's clock; setting the date or time changes it.
# clock_offset = 0

# Passes of the menu loop per clock tick (18.2 ticks a second).
# passes_per_tick = 2

# The host folders of the drives. A relative folder lies inside this root folder.
# [drives]
# C = "drives/c"
# A = "drives/a"
# B = "drives/b"
# D = "/media/usb"
)";

// Unset and empty variables both give an empty string, which the callers treat as not given.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

fs::path homeFolder() {
  if (std::string home = environment("HOME"); !home.empty()) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r also returns 0 when there is no entry and then leaves `found` null, so both are
  // tested. The strings of the entry lie in `buffer`; the returned path copies them before it
  // goes.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && *found->pw_dir) {
    return found->pw_dir;
  }
  throw SettingsError("cannot find the home folder: give --root DIR or set WIVORANK_ROOT");
}

// Compares the paths as text, without following links. With root /r, /r/drives/a gives "drives/a"
// and is inside, while /media/usb gives "../media/usb" and is not. The root itself gives "." and
// counts as inside; an empty result means that no relative path exists.
bool isInside(const fs::path& folder, const fs::path& root) {
  const fs::path relative = folder.lexically_normal().lexically_relative(root.lexically_normal());
  return !relative.empty() && *relative.begin() != "..";
}

void createFolderIfMissing(const fs::path& folder) {
  std::error_code error;
  // symlink_status looks at the link itself, so a link whose target is absent counts as present
  // and nothing is created in its place.
  if (fs::symlink_status(folder, error).type() == fs::file_type::not_found) {
    fs::create_directories(folder);
  }
}

// A fresh DOS PC's C: drive, as far as it is missing.
void prepareDriveC(const fs::path& folder) {
  // A drive map with C: alone, so that the DOS names below are looked up by the same rules as in
  // the machine.
  const Drives drives({{'C', folder}});
  for (std::string_view name : {"C:\\DOS", "C:\\TEMP", "C:\\TKV65"}) {
    const std::optional<ResolvedPath> target = drives.resolve(name);
    if (target && !target->exists) createFolderIfMissing(target->host);
  }
  const std::pair<std::string_view, std::string_view> files[] = {{"C:\\AUTOEXEC.BAT", kAutoexecBat},
                                                                 {"C:\\CONFIG.SYS", kConfigSys}};
  for (auto [name, contents] : files) {
    const std::optional<ResolvedPath> target = drives.resolve(name);
    if (target && !target->exists) createFileAtomically(target->host, contents);
  }
}

}  // namespace

// The first source that is given wins: the option, WIVORANK_ROOT, XDG_DATA_HOME, then the home
// folder. homeFolder can throw, but it is asked only when the others yield nothing. A relative
// choice is taken from the current folder.
fs::path selectMachineRoot(std::string_view rootOption) {
  const auto chosen = [&]() -> fs::path {
    if (!rootOption.empty()) return fs::path(rootOption);
    if (std::string root = environment("WIVORANK_ROOT"); !root.empty()) return root;
    // A relative XDG_DATA_HOME is invalid and ignored.
    if (fs::path data = environment("XDG_DATA_HOME"); data.is_absolute()) return data / "wivorank";
    return homeFolder() / ".local" / "share" / "wivorank";
  };
  return fs::absolute(chosen()).lexically_normal();
}

fs::path machineTomlOf(const fs::path& root) {
  return root / "machine.toml";
}

MachineSettings loadMachineSettings(const fs::path& root) {
  return readMachineToml(machineTomlOf(root), root);
}

MachineSettings prepareMachineRoot(const fs::path& root) {
  fs::create_directories(root);
  // Has to come before loading, which reads this file.
  createFileAtomically(machineTomlOf(root), kMachineToml, /*privateToOwner=*/true);
  MachineSettings settings = loadMachineSettings(root);
  // Folders elsewhere are the user's (a USB stick that is not plugged in is not created).
  for (const auto& [drive, folder] : settings.drives) {
    // C: is created even outside the root, because prepareDriveC puts files there next.
    if (drive == 'C' || isInside(folder, root)) createFolderIfMissing(folder);
  }
  prepareDriveC(settings.drives.at('C'));
  return settings;
}

void saveClockOffset(const fs::path& root, double offset) {
  writeClockOffset(machineTomlOf(root), offset);
}

}  // namespace wv
