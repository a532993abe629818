#pragma once

#include <string>
#include <string_view>

namespace wv {

// The launch batch: to the program's drive and directory, the program, back to C:\TKV65 and
// the shell's command name, which starts the shell again. Ten lines ended by CR LF.
std::string launchBatchText(std::string_view drive, std::string_view directory,
                            std::string_view program);

}  // namespace wv
