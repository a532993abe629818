#pragma once

#include <filesystem>
#include <source_location>
#include <string>
#include <string_view>

namespace wv {

// The run-time error code for a failed file operation: a full disk (or a file that may grow
// no further) is 61, a refused access or a write-protected medium 70, anything else 75.
int fileErrorCode(int errnoValue);

// Raises the run-time error for a file operation that failed with `errnoValue`, naming the
// action and the file in the message.
[[noreturn]] void raiseFileError(int errnoValue, std::string_view action,
                                 const std::filesystem::path& file,
                                 std::source_location where = std::source_location::current());

// True when the file's DOS read-only attribute (the owner's write bit) is set. Checked by the
// writers themselves, because a process running as root is not stopped by the bit.
bool isReadOnlyFile(const std::filesystem::path& file);

// The whole content of a file; 53 when it does not exist, other failures as above.
std::string readWholeFile(const std::filesystem::path& file);

// Replaces the file by `bytes` in one step (replaceFileAtomically): a failure leaves the old
// file whole and no temporary file behind, and raises the run-time error as above; a file
// with the DOS read-only attribute is not replaced (70).
void writeWholeFile(const std::filesystem::path& file, std::string_view bytes);

// An open host file descriptor whose failures are run-time errors. Closes on destruction.
class HostFile {
 public:
  HostFile(int descriptor, std::filesystem::path name)
      : descriptor_(descriptor), name_(std::move(name)) {}
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;
  ~HostFile();

  int descriptor() const { return descriptor_; }
  const std::filesystem::path& name() const { return name_; }

  // Reads `size` bytes into `data`, however many calls the host needs, or fewer at the end of
  // the file; gives how many it read.
  std::size_t readUpTo(char* data, std::size_t size);
  // Writes every byte, however many calls the host needs.
  void writeAll(std::string_view bytes);
  // Closes now, so that a failure the host reports only at close is raised too.
  void close();

 private:
  int descriptor_;
  std::filesystem::path name_;
};

}  // namespace wv
