#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wv {

// A host program to start: its file, its argument vector (never a command line, never a
// shell), the folder it runs in and its standard streams (-1: inherited).
struct HostCommand {
  std::filesystem::path program;
  std::vector<std::string> arguments;  // argv[1] onwards
  std::filesystem::path workingFolder;
  int input = -1, output = -1, errorOutput = -1;
};

// The executable regular file `name` in one of the folders of the host's PATH.
std::optional<std::filesystem::path> findOnHostPath(std::string_view name);

bool isHostExecutable(const std::filesystem::path& file);

// Starts the program with the default handling of every signal; the errno of a failed start
// (a missing or unrunnable file) in `error`.
struct StartedProcess {
  pid_t pid = -1;
  int error = 0;
};
StartedProcess startHostProcess(const HostCommand& command);

// Waits until the process has ended: its exit status, or 128 plus the signal that ended it.
int waitForHostProcess(pid_t pid);

// Runs the program in the foreground, as a command interpreter does: Ctrl+C and Ctrl+\ reach
// the program, not this process. The exit status, or nullopt with `error` set when it could
// not be started.
std::optional<int> runHostProgram(const HostCommand& command, int& error);

// An open host file descriptor, closed when it goes (-1: none).
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor() { reset(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  void reset();

 private:
  int fd_;
};

// A file descriptor of an anonymous in-memory file holding `bytes`, positioned at its start;
// -1 when the host refuses one.
int memoryFileWith(std::string_view bytes);
// The whole content of a descriptor from its start.
std::string contentOf(int descriptor);

}  // namespace wv
