/*
 * Opens, reads, measures and closes files on the machine's drives through POSIX descriptors.
 * openFile resolves a DOS path to a host path and stores a HostFile under a small integer handle
 * in the bound machine's KitState, where the other handle functions look it up. A failed open
 * gives 0, whereas reading or measuring through an unknown handle is a run-time error.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "console/kit.h"
#include "console/kit_state.h"
#include "machine/machine.h"
#include "machine/runtime_error.h"

namespace wv {
namespace {

// DOS hands out the handles from 5 up; 0 to 4 are the standard devices.
constexpr int kFirstHandle = 5;

HostFile& fileOf(int handle) {
  auto& files = kitState().files;
  const auto found = files.find(handle);
  if (found == files.end())
    raiseError(kIllegalFunctionCall, "no open file with handle " + std::to_string(handle));
  return *found->second;
}

// Takes the lowest free number, so closed handles are used again: with 5 and 7 open, the next is
// 6.
int freeHandle() {
  const auto& files = kitState().files;
  int handle = kFirstHandle;
  while (files.contains(handle)) ++handle;
  return handle;
}

// Read and write where the file allows writing, else read only; a missing file is created.
int openHostFile(const std::filesystem::path& host) {
  const int descriptor = ::open(host.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  // Only a refusal to write leads to the read-only attempt; other failures are returned at once.
  if (descriptor >= 0 || (errno != EACCES && errno != EROFS && errno != EPERM)) return descriptor;
  return ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
}

bool isRegularFile(int descriptor) {
  struct stat status {};
  return ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

namespace Kit {

bool fileExists(std::string_view dosPattern) {
  return !machine().drives().find(dosPattern).empty();
}

int openFile(std::string_view dosPath) {
  const std::optional<ResolvedPath> resolved = machine().drives().resolve(dosPath);
  if (!resolved) return 0;
  const int descriptor = openHostFile(resolved->host);
  if (descriptor < 0) return 0;
  auto file = std::make_unique<HostFile>(descriptor, resolved->host);
  // Opening can also succeed on things like devices; these count as a failure.
  if (!isRegularFile(descriptor)) return 0;
  const int handle = freeHandle();
  kitState().files.emplace(handle, std::move(file));
  return handle;
}

std::string readFile(int handle, int count) {
  HostFile& file = fileOf(handle);
  if (count < 0) raiseError(kIllegalFunctionCall, "negative byte count");
  std::string bytes(std::size_t(count), '\0');
  // Cut to what was really read, so a read at the end of the file gives an empty string.
  bytes.resize(file.readUpTo(bytes.data(), bytes.size()));
  return bytes;
}

void closeFile(int& handle) {
  auto& files = kitState().files;
  const auto found = files.find(handle);
  // Zeroed even when the handle is unknown, which is otherwise ignored.
  handle = 0;
  if (found == files.end()) return;
  // Taken out of the table before closing, so the handle is free again even if close raises an
  // error.
  std::unique_ptr<HostFile> file = std::move(found->second);
  files.erase(found);
  file->close();
}

std::int32_t fileLength(int handle) {
  HostFile& file = fileOf(handle);
  // Asking the descriptor for its size leaves the read position alone, which seeking to the end
  // would not.
  struct stat status {};
  if (::fstat(file.descriptor(), &status) != 0)
    raiseFileError(errno, "cannot examine", file.name());
  if (status.st_size > std::numeric_limits<std::int32_t>::max())
    raiseError(kOverflow, "file longer than 2 GB");
  return std::int32_t(status.st_size);
}

}  // namespace Kit
}  // namespace wv
