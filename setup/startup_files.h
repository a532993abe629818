#pragma once

#include <string_view>

// The machine's start-up files, composed from a section of the two boot stores.
namespace wv {

inline constexpr std::string_view kAutoexecBat = "C:\\AUTOEXEC.BAT";
inline constexpr std::string_view kConfigSys = "C:\\CONFIG.SYS";

// Replaces C:\AUTOEXEC.BAT by `section` of AUTOEXEC.TKV and C:\CONFIG.SYS by that of
// CONFIG.TKV. Both new contents are complete before either file is touched, so a store that is
// missing (53) or unreadable, or a start-up file that is read-only (70), leaves both files as
// they were. A store without the section leaves no start-up file of its kind. Each file is
// written in one step.
void replaceStartupFiles(std::string_view section);

}  // namespace wv
