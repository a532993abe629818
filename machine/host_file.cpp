/*
 * Wraps the host's file calls so that their failures surface as the machine's run-time errors.
 * Low-level failures pass through raiseFileError(), which picks the code from errno and adds the
 * system's own text. Reading goes through a HostFile, which closes the descriptor on every way
 * out, while replacing a file is left to replaceFileAtomically() and only its exceptions are
 * translated.
 */
#include "machine/host_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "machine/atomic_file.h"
#include "machine/runtime_error.h"

namespace wv {

int fileErrorCode(int errnoValue) {
  switch (errnoValue) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return kPermissionDenied;
    default:
      return kPathFileAccessError;
  }
}

void raiseFileError(int errnoValue, std::string_view action, const std::filesystem::path& file,
                    std::source_location where) {
  raiseError(fileErrorCode(errnoValue),
             fmt::format("{} {}: {}", action, file.string(), std::strerror(errnoValue)), where);
}

// Also false when stat() fails or the path is no regular file.
bool isReadOnlyFile(const std::filesystem::path& file) {
  struct stat status {};
  return ::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         (status.st_mode & S_IWUSR) == 0;
}

std::string readWholeFile(const std::filesystem::path& file) {
  int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    if (errno == ENOENT) raiseError(kFileNotFound, fmt::format("{} does not exist", file.string()));
    raiseFileError(errno, "cannot open", file);
  }
  HostFile handle(descriptor, file);
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) raiseFileError(errno, "cannot examine", file);
  // One byte more than the size, so that a file that grew meanwhile is noticed and read whole.
  std::string bytes(std::size_t(status.st_size) + 1, '\0');
  std::size_t length = handle.readUpTo(bytes.data(), bytes.size());
  // A full buffer means more may follow. For a 100-byte file the buffer holds 101; if all 101
  // fill, it grows to 202 and reading goes on behind them.
  while (length == bytes.size()) {
    bytes.resize(bytes.size() * 2);
    length += handle.readUpTo(bytes.data() + length, bytes.size() - length);
  }
  bytes.resize(length);
  return bytes;
}

void writeWholeFile(const std::filesystem::path& file, std::string_view bytes) {
  if (isReadOnlyFile(file)) raiseFileError(EACCES, "cannot replace read-only file", file);
  try {
    replaceFileAtomically(file, bytes);
  } catch (const std::system_error& error) {
    raiseFileError(error.code().value(), "cannot write", file);
  }
}

HostFile::~HostFile() {
  // A destructor must not throw, so a failure here goes unreported; writers that need to know call
  // close() first.
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::size_t HostFile::readUpTo(char* data, std::size_t size) {
  std::size_t length = 0;
  while (length < size) {
    const ssize_t got = ::read(descriptor_, data + length, size - length);
    // A signal interrupted the call before any byte arrived, so it is simply repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) raiseFileError(errno, "cannot read", name_);
    if (got == 0) break;
    length += std::size_t(got);
  }
  return length;
}

void HostFile::writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      raiseFileError(errno, "cannot write", name_);
    }
    bytes.remove_prefix(std::size_t(written));
  }
}

void HostFile::close() {
  int descriptor = descriptor_;
  // Cleared before closing, so that the destructor does not close the same number again when the
  // next line raises. Call it once: a second call would close -1 and raise. EINTR is let pass
  // because Linux has released the descriptor by then.
  descriptor_ = -1;
  if (::close(descriptor) != 0 && errno != EINTR) raiseFileError(errno, "cannot close", name_);
}

}  // namespace wv
