/*
 * Flushes file systems on a worker thread: request queues folders and returns, and run takes the
 * whole queue at once.
 */
#include "machine/disk_flusher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

namespace wv {
namespace {

void flushFileSystems(const std::vector<std::filesystem::path>& folders) {
  std::set<dev_t> flushed;
  for (const auto& path : folders) {
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat status {};
    // One syncfs covers a whole file system, so further folders on it are skipped; any failure
    // falls back to sync for everything.
    if (folder < 0 || ::fstat(folder, &status) != 0) {
      ::sync();
    } else if (flushed.insert(status.st_dev).second && ::syncfs(folder) != 0) {
      ::sync();
    }
    if (folder >= 0) ::close(folder);
  }
}

}  // namespace

DiskFlusher::DiskFlusher() : worker_([this](std::stop_token stop) { run(stop); }) {}

DiskFlusher::~DiskFlusher() {
  // Requests still queued are flushed before the worker ends, and the jthread's destructor waits
  // for that.
  worker_.request_stop();
  wake_.notify_all();
}

void DiskFlusher::request(const std::vector<std::filesystem::path>& folders) {
  {
    std::lock_guard lock(mutex_);
    pending_.insert(pending_.end(), folders.begin(), folders.end());
  }
  wake_.notify_all();
}

void DiskFlusher::run(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (wake_.wait(lock, stop, [this] { return !pending_.empty(); })) {
    std::vector<std::filesystem::path> folders;
    folders.swap(pending_);
    // Unlocked, so that request never waits for a flush.
    lock.unlock();
    flushFileSystems(folders);
    lock.lock();
  }
}

DiskFlusher& diskFlusher() {
  static DiskFlusher flusher;
  return flusher;
}

}  // namespace wv
