#pragma once

#include <filesystem>
#include <string_view>

#include "machine/machine_settings.h"
#include "machine/machine_toml.h"

namespace wv {

// The machine's root folder: the `--root` option's value unless empty, else $WIVORANK_ROOT,
// else $XDG_DATA_HOME/wivorank, else ~/.local/share/wivorank; made absolute. Throws
// SettingsError when none of them can be had.
std::filesystem::path selectMachineRoot(std::string_view rootOption);

std::filesystem::path machineTomlOf(const std::filesystem::path& root);

// The settings of ROOT/machine.toml, defaults where it says nothing. Throws SettingsError.
MachineSettings loadMachineSettings(const std::filesystem::path& root);

// Sets the machine up on first use and completes what is missing later, never overwriting
// anything: the root, a commented machine.toml, the drive folders inside the root and C:'s
// folder wherever it is mounted, and on C: the files AUTOEXEC.BAT and CONFIG.SYS and the
// folders DOS, TEMP and TKV65. Returns the settings. Throws SettingsError, or
// std::system_error when the host refuses a folder or a file.
MachineSettings prepareMachineRoot(const std::filesystem::path& root);

// Keeps the clock offset in ROOT/machine.toml. Throws SettingsError.
void saveClockOffset(const std::filesystem::path& root, double offset);

}  // namespace wv
