/*
 * Appends through one descriptor owned by a HostFile, so an error raised after the open still
 * closes it.
 */
#include "machine/file_append.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "machine/host_file.h"

namespace wv {

bool appendToExistingFile(const std::filesystem::path& file, std::string_view bytes) {
  int descriptor = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (descriptor < 0) {
    if (errno == ENOENT) return false;
    raiseFileError(errno, "cannot open", file);
  }
  HostFile handle(descriptor, file);
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) raiseFileError(errno, "cannot examine", file);
  if ((status.st_mode & S_IWUSR) == 0) raiseFileError(EACCES, "cannot append to read-only", file);
  try {
    handle.writeAll(bytes);
  } catch (...) {
    // The length was taken before the first write: a 100-byte file that took 30 of 50 bytes goes
    // back to 100.
    [[maybe_unused]] const bool restored = ::ftruncate(descriptor, status.st_size) == 0;
    throw;
  }
  handle.close();
  return true;
}

}  // namespace wv
