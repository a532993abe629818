#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace wv::testing {

// Puts a real failure condition on a test folder: a tiny disk that runs full, or a write-
// protected folder. Mounts are made in a mount table private to the test process, so nothing
// outside it sees them, and are undone at the end. Each step returns an empty text when it
// worked, else why the condition cannot be made here, for the test to skip with.
class ScratchMount {
 public:
  explicit ScratchMount(std::filesystem::path folder) : folder_(std::move(folder)) {}
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;
  ~ScratchMount() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    if (chmodded_) ::chmod(folder_.c_str(), 0755);
  }

  // A file system in memory of `bytes` on the folder, which is empty afterwards.
  std::string mountSmallDisk(std::size_t bytes) {
    if (std::string why = enterPrivateMountTable(); !why.empty()) return why;
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      return failure("cannot mount a small disk");
    }
    mounted_ = true;
    return {};
  }

  // Write-protects the folder: by its permission bits for an ordinary user, by a read-only
  // bind mount for root, whom the bits do not stop.
  std::string protectFolder() {
    if (::geteuid() != 0) {
      if (::chmod(folder_.c_str(), 0555) != 0) return failure("cannot chmod the folder");
      chmodded_ = true;
      return {};
    }
    if (std::string why = enterPrivateMountTable(); !why.empty()) return why;
    if (::mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      return failure("cannot bind-mount the folder");
    }
    mounted_ = true;
    if (::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
        0) {
      return failure("cannot make the bind mount read-only");
    }
    return {};
  }

  // Fills the disk that holds the folder up to the last byte with a file of that name.
  static void fillDisk(const std::filesystem::path& filler) {
    int descriptor = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string block(4096, 'x');
    while (::write(descriptor, block.data(), block.size()) > 0) {
    }
    while (::write(descriptor, block.data(), 1) > 0) {
    }
    ::close(descriptor);
  }

 private:
  static std::string failure(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
  }

  static std::string enterPrivateMountTable() {
    static const std::string why = [] {
      if (::unshare(CLONE_NEWNS) != 0) return failure("no private mount table for the test");
      if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return failure("cannot make the test's mounts private");
      }
      return std::string();
    }();
    return why;
  }

  std::filesystem::path folder_;
  bool mounted_ = false;
  bool chmodded_ = false;
};

}  // namespace wv::testing
