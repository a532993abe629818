#pragma once

#include <string>
#include <string_view>

#include "setup/text_lines.h"

// The boot stores C:\TKV65\AUTOEXEC.TKV and C:\TKV65\CONFIG.TKV: a notice line, then the
// sections Original, BOOT1 to BOOT9 and BOOT0, each between its begin and end marker line.
namespace wv {

inline constexpr std::string_view kOriginalSection = "Original";
inline constexpr std::string_view kAutoexecStore = "C:\\TKV65\\AUTOEXEC.TKV";
inline constexpr std::string_view kConfigStore = "C:\\TKV65\\CONFIG.TKV";

// The section of boot configuration `key` ("1"-"9", "0"): "BOOT5".
std::string bootSection(char key);
// "*** BOOT5BEG ***" and "*** BOOT5END ***".
std::string beginMarker(std::string_view section);
std::string endMarker(std::string_view section);

// The stores built from the machine's start-up files as they are now. With Windows installed
// (C:\WINDOWS\WIN.INI) the standard configuration has Windows on its path and more stacks.
TextLines autoexecStore(const TextLines& autoexecBat, bool withWindows);
TextLines configStore(const TextLines& configSys, bool withWindows);

}  // namespace wv
