#pragma once

#include <string_view>

#include "machine/command_streams.h"

namespace wv {

class Drives;

// DEBUG [file]: the commands A (assemble), R (registers), N (name), W (write), Q (quit), read
// from the command's input, as DEBUG scripts fed through "<" use them. The program area is
// DEBUG's own; W writes BX:CX bytes from offset 0100 into the named file. The input running
// out ends DEBUG as Q does.
void runDebug(Drives& drives, CommandStreams streams, std::string_view arguments);

}  // namespace wv
