/*
 * Finds, starts and awaits host programs, and moves data to and from them through memory files. A
 * HostCommand becomes posix_spawn() arguments by way of SpawnSetup, which holds the redirections,
 * the folder and the signal settings. runHostProgram() joins starting and waiting for a foreground
 * program; with startHostProcess() alone the caller has to wait for the pid itself. Failures come
 * back as values, an error number, -1 or nullopt, rather than as exceptions.
 */
#include "machine/host_process.h"

#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

extern char** environ;

namespace wv {
namespace fs = std::filesystem;
namespace {

// Ctrl+C and Ctrl+\ ignored here while a foreground program runs, as system() does.
class ForegroundSignals {
 public:
  // The old actions are saved for the destructor, so these objects must be undone in reverse order
  // if nested.
  ForegroundSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &interrupt_);
    ::sigaction(SIGQUIT, &ignore, &quit_);
  }
  ~ForegroundSignals() {
    ::sigaction(SIGINT, &interrupt_, nullptr);
    ::sigaction(SIGQUIT, &quit_, nullptr);
  }
  ForegroundSignals(const ForegroundSignals&) = delete;
  ForegroundSignals& operator=(const ForegroundSignals&) = delete;

 private:
  struct sigaction interrupt_ {};
  struct sigaction quit_ {};
};

// Owns the two posix_spawn structures for one start. Ignored signals and the signal mask survive
// an exec, so the child gets default actions and an empty mask; otherwise it would inherit the
// ignored Ctrl+C of ForegroundSignals.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes_, &all);
    posix_spawnattr_setsigmask(&attributes_, &none);
    // Without these flags the two signal sets above have no effect.
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  void redirect(int from, int to) {
    // A negative descriptor leaves the child with this process's own stream. The copy made by dup2
    // stays open across the exec even when the source is marked close-on-exec.
    if (from >= 0) posix_spawn_file_actions_adddup2(&actions_, from, to);
  }
  void changeFolder(const fs::path& folder) {
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions_, folder.c_str());
  }
  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

}  // namespace

bool isHostExecutable(const fs::path& file) {
  struct stat status {};
  // Folders carry execute permission too, so the regular file test is needed.
  return ::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         ::access(file.c_str(), X_OK) == 0;
}

std::optional<fs::path> findOnHostPath(std::string_view name) {
  // A slash would turn the name into a path and bypass the search folders.
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  // Tries the folders from left to right: "/usr/bin::/bin" gives /usr/bin, a skipped empty entry,
  // then /bin.
  while (true) {
    const std::size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    // An empty entry means the current folder, which a DOS name must not reach.
    if (!folder.empty()) {
      fs::path candidate = fs::path(folder) / name;
      if (isHostExecutable(candidate)) return candidate;
    }
    if (colon == std::string_view::npos) return std::nullopt;
    folders.remove_prefix(colon + 1);
  }
}

StartedProcess startHostProcess(const HostCommand& command) {
  SpawnSetup setup;
  setup.redirect(command.input, STDIN_FILENO);
  setup.redirect(command.output, STDOUT_FILENO);
  setup.redirect(command.errorOutput, STDERR_FILENO);
  setup.changeFolder(command.workingFolder);

  std::vector<std::string> words;
  words.push_back(command.program.string());
  words.insert(words.end(), command.arguments.begin(), command.arguments.end());
  std::vector<char*> argv;
  // The pointers lead into the strings in words, which must not change from here until the spawn
  // has returned.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  StartedProcess started;
  // posix_spawn() returns its error number instead of setting errno.
  started.error = ::posix_spawn(&started.pid, command.program.c_str(), setup.actions(),
                                setup.attributes(), argv.data(), environ);
  if (started.error != 0) started.pid = -1;
  return started;
}

int waitForHostProcess(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    // Only an interrupted wait is repeated; other failures, such as a pid that is no child, give
    // -1.
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // Follows the shell's convention: a program killed by SIGKILL, signal 9, gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

std::optional<int> runHostProgram(const HostCommand& command, int& error) {
  // Must stand before the start and last through the wait, so that Ctrl+C reaches the program
  // without ending this process.
  ForegroundSignals foreground;
  const StartedProcess started = startHostProcess(command);
  error = started.error;
  if (started.pid < 0) return std::nullopt;
  return waitForHostProcess(started.pid);
}

void FileDescriptor::reset() {
  if (fd_ >= 0) ::close(fd_);
  // Makes a second reset harmless.
  fd_ = -1;
}

int memoryFileWith(std::string_view bytes) {
  // Close-on-exec keeps the descriptor itself out of started programs; they get it only as a
  // redirected copy.
  const int descriptor = ::memfd_create("wivorank-stream", MFD_CLOEXEC);
  if (descriptor < 0) return -1;
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      ::close(descriptor);
      return -1;
    }
    written += std::size_t(count);
  }
  ::lseek(descriptor, 0, SEEK_SET);
  // The offset is back at 0, so a reader starts at the first byte. The caller now owns the
  // descriptor.
  return descriptor;
}

std::string contentOf(int descriptor) {
  std::string content;
  // Redirected copies share one offset, which stands behind the last byte a program wrote, so
  // reading must rewind first. A descriptor that cannot seek, such as a pipe, gives an empty
  // string.
  if (::lseek(descriptor, 0, SEEK_SET) < 0) return content;
  char block[65536];
  for (;;) {
    const ssize_t count = ::read(descriptor, block, sizeof block);
    if (count < 0 && errno == EINTR) continue;
    // A read error ends the loop like the end of the file, returning what was gathered so far.
    if (count <= 0) return content;
    content.append(block, std::size_t(count));
  }
}

}  // namespace wv
