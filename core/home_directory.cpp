/*
 * Selects the drive before the directory; if either step is refused, the path-not-found error is
 * raised.
 */
#include "core/home_directory.h"

#include "machine/machine.h"
#include "machine/runtime_error.h"

namespace wv {

void enterHomeDirectory() {
  Drives& drives = machine().drives();
  if (!drives.setCurrentDrive('C') || !drives.changeDirectory("C:\\TKV65"))
    raiseError(kPathNotFound, "C:\\TKV65");
}

}  // namespace wv
