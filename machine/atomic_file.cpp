/*
 * Writes a file in full under a temporary name and then renames it into place, so that a reader
 * finds either the old content or the new. Both entry points share writeTemporary, which hands
 * back a flushed file they must rename or unlink. They differ in the permissions they choose and
 * in whether the rename may replace an existing name.
 */
#include "machine/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace wv {
namespace fs = std::filesystem;
namespace {

// The error comes as an argument because clean-up calls such as unlink may overwrite errno before
// the throw.
[[noreturn]] void throwErrno(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

mode_t defaultPermissions() {
  // The mask can only be read by setting it, hence the second call that puts it back. A mask of
  // 022 gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

mode_t permissionsFor(const fs::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : defaultPermissions();
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    if (written == 0) {
      // A write of zero bytes sets no errno; without this the caller would report a stale one.
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(std::size_t(written));
  }
  return true;
}

fs::path folderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// The flushed temporary file beside `file`; its name starts with a dot, so DOS never sees it.
fs::path writeTemporary(const fs::path& file, std::string_view bytes, mode_t permissions) {
  std::string name = (folderOf(file) / ("." + file.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(name.data());
  if (fd < 0) throwErrno(errno, "cannot create a temporary file for " + file.string());
  // Flushed before any rename, so that the final name cannot come to stand for data not yet on
  // disk.
  bool done = ::fchmod(fd, permissions) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && done) {
    done = false;
    // A close error counts only when everything before it succeeded; otherwise the first failure
    // is the one reported.
    error = errno;
  }
  if (!done) {
    ::unlink(name.c_str());
    throwErrno(error, "cannot write " + file.string());
  }
  return name;
}

void flushFolder(const fs::path& file) {
  const int fd = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The file is already in place by now, so a folder that cannot be opened is no failure.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void replaceFileAtomically(const fs::path& file, std::string_view bytes) {
  const fs::path temporary = writeTemporary(file, bytes, permissionsFor(file));
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    throwErrno(error, "cannot replace " + file.string());
  }
  flushFolder(file);
}

bool createFileAtomically(const fs::path& file, std::string_view bytes, bool privateToOwner) {
  std::error_code error;
  // Links are not followed, so a dangling link counts as an existing name too.
  if (fs::symlink_status(file, error).type() != fs::file_type::not_found) return false;
  const fs::path temporary =
      writeTemporary(file, bytes, privateToOwner ? mode_t(0600) : defaultPermissions());
  // RENAME_NOREPLACE catches a file created since the check above, which then ends in false as
  // well.
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) != 0) {
    const int renameError = errno;
    ::unlink(temporary.c_str());
    if (renameError == EEXIST) return false;
    throwErrno(renameError, "cannot create " + file.string());
  }
  flushFolder(file);
  return true;
}

}  // namespace wv
