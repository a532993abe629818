#pragma once

#include <filesystem>
#include <stdexcept>

#include "machine/machine_settings.h"

namespace wv {

// A fault in machine.toml: the message names the file, the line and the key.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The settings in `file` (a missing file gives the defaults). Drive folders given relative are
// taken relative to `root`; C:, A: and B: are mounted on ROOT/drives/c, a and b unless the
// file mounts them elsewhere. Throws SettingsError for a syntax error, an unknown key, a
// value of the wrong type or range, or a bad drive letter.
MachineSettings readMachineToml(const std::filesystem::path& file,
                                const std::filesystem::path& root);

// Sets `clock_offset` in `file`, keeping every other line and comment, atomically. Throws
// SettingsError when the file is not valid (it is then left alone) or cannot be written.
void writeClockOffset(const std::filesystem::path& file, double offset);

}  // namespace wv
