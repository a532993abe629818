#pragma once

namespace wv {

// Makes C:\TKV65 the current drive and directory of the machine's drives, so that the shell's
// own files are found whatever the command interpreter did.
void enterHomeDirectory();

}  // namespace wv
