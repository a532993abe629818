#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace wv {

// Writes the host's cached data of the drives' file systems to their media in the background.
// The shell asks for this before most screens; waiting for it there would stall every screen
// for as long as the host has dirty data, while every file the machine writes is flushed on
// its own already. Requests that come while a flush runs are folded into the next one.
class DiskFlusher {
 public:
  DiskFlusher();
  ~DiskFlusher();
  DiskFlusher(const DiskFlusher&) = delete;
  DiskFlusher& operator=(const DiskFlusher&) = delete;

  void request(const std::vector<std::filesystem::path>& folders);

 private:
  void run(std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::vector<std::filesystem::path> pending_;
  std::jthread worker_;
};

// The flusher of this process.
DiskFlusher& diskFlusher();

}  // namespace wv
