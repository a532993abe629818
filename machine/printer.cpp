/*
 * Sends a job's lines to the host's lp or raw to a device or file, as the target text chooses, and
 * reports the outcome as a PrintResult. Both ways write to non-blocking descriptors through
 * writeBefore, which waits in poll against a deadline. For the spooler, the report pipe is then
 * read against the same deadline, and the order in which pipe ends are closed decides when each
 * side sees the end of its input.
 */
#include "machine/printer.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

#include "machine/cp437.h"
#include "machine/host_process.h"

namespace wv {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Stops at 0 because poll takes a negative time-out as waiting without limit.
int millisecondsUntil(SteadyClock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
  return int(std::max<std::int64_t>(0, left.count()));
}

// Writes every byte to a non-blocking descriptor before the deadline: 0, ETIMEDOUT or the
// errno of the failed write.
int writeBefore(int fd, std::string_view bytes, SteadyClock::time_point deadline) {
  while (!bytes.empty()) {
    // The write is tried before the clock is looked at, so the deadline counts only once the
    // descriptor takes no more.
    const ssize_t count = ::write(fd, bytes.data(), bytes.size());
    if (count > 0) {
      bytes.remove_prefix(std::size_t(count));
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && errno != EAGAIN) return errno;
    const int wait = millisecondsUntil(deadline);
    if (wait == 0) return ETIMEDOUT;
    pollfd entry{fd, POLLOUT, 0};
    // An interrupted poll returns -1 and leaves revents at 0, so the loop goes round and works out
    // the remaining time again.
    if (::poll(&entry, 1, wait) == 0) return ETIMEDOUT;
    if (entry.revents & (POLLERR | POLLHUP)) return EIO;
  }
  return 0;
}

// What the process wrote to the descriptor until it closed it or the deadline passed.
std::string readBefore(int fd, SteadyClock::time_point deadline, bool& timedOut) {
  std::string text;
  char block[4096];
  for (;;) {
    pollfd entry{fd, POLLIN, 0};
    // Past the deadline this polls with 0, which still picks up bytes that are already waiting.
    const int ready = ::poll(&entry, 1, millisecondsUntil(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      timedOut = true;
      return text;
    }
    const ssize_t count = ::read(fd, block, sizeof block);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    // A count of 0 means that the write ends of the pipe are all closed. After a read error the
    // text so far is returned.
    if (count <= 0) return text;
    text.append(block, std::size_t(count));
  }
}

SteadyClock::time_point deadlineAfter(double seconds) {
  return SteadyClock::now() +
         std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(seconds));
}

std::string_view trimReport(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.remove_suffix(1);
  }
  return text;
}

PrintResult problem(std::string text) {
  return PrintResult{false, std::move(text)};
}

}  // namespace

PrintResult Printer::print(const std::vector<std::string>& lines) const {
  if (target_ == "spooler") return printToSpooler(lines);
  // 7 and 5 are the lengths of the prefixes "device:" and "file:"; what follows is the path.
  if (target_.starts_with("device:")) return printToDevice(target_.substr(7), false, lines);
  if (target_.starts_with("file:")) return printToDevice(target_.substr(5), true, lines);
  return problem(fmt::format("unknown printer setting \"{}\"", target_));
}

PrintResult Printer::printToDevice(const std::string& path, bool append,
                                   const std::vector<std::string>& lines) const {
  // O_CREAT goes with files only: a missing device must be an error and not leave a regular file
  // under its name. O_NOCTTY keeps a terminal device from becoming the controlling terminal.
  const int flags =
      O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (append ? O_APPEND | O_CREAT : 0);
  FileDescriptor device(::open(path.c_str(), flags, 0644));
  if (device.get() < 0) return problem(fmt::format("{}: {}", path, std::strerror(errno)));
  // An empty job only shows that the target can be opened; front() below needs at least one line.
  if (lines.empty()) return {true, {}};

  if (const int error = writeBefore(device.get(), lines.front() + "\r\n", deadlineAfter(timeout_));
      error != 0) {
    return problem(fmt::format("{}: {}", path, std::strerror(error)));
  }
  // The rest goes out unchecked, but the whole of it within one time-out.
  const auto deadline = deadlineAfter(timeout_);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // Only a time-out ends the loop; after another error the next line is still tried.
    if (writeBefore(device.get(), lines[i] + "\r\n", deadline) == ETIMEDOUT) break;
  }
  return {true, {}};
}

PrintResult Printer::printToSpooler(const std::vector<std::string>& lines) const {
  const std::optional<std::filesystem::path> lp = findOnHostPath("lp");
  if (!lp) return problem("no print spooler (lp) is installed");

  int toSpooler[2], fromSpooler[2];
  // Close-on-exec keeps stray copies of the pipe ends out of lp. A copy of the job's write end
  // held there would keep its input from ever ending.
  if (::pipe2(toSpooler, O_CLOEXEC) != 0) return problem(std::strerror(errno));
  FileDescriptor jobRead(toSpooler[0]), jobWrite(toSpooler[1]);
  if (::pipe2(fromSpooler, O_CLOEXEC) != 0) return problem(std::strerror(errno));
  FileDescriptor reportRead(fromSpooler[0]), reportWrite(fromSpooler[1]);
  FileDescriptor nothing(::open("/dev/null", O_RDWR | O_CLOEXEC));

  HostCommand command{*lp, {}, {}, jobRead.get(), nothing.get(), reportWrite.get()};
  const StartedProcess spooler = startHostProcess(command);
  // Our copies must go once lp has its own: an open reportWrite would hide the end of the report
  // until the deadline, and an open jobRead would hide that lp has stopped reading.
  jobRead.reset();
  reportWrite.reset();
  if (spooler.pid < 0) return problem(fmt::format("lp: {}", std::strerror(spooler.error)));

  std::string text;
  for (const std::string& line : lines) text += cp437ToUtf8(line) + "\n";
  // One deadline covers both sending the job and reading the report.
  const auto deadline = deadlineAfter(timeout_);
  ::fcntl(jobWrite.get(), F_SETFL, O_NONBLOCK);
  // A spooler that stops reading before the end of the job has refused it (SIGPIPE is
  // avoided by the poll before each write and reported as EPIPE otherwise).
  const sighandler_t previous = ::signal(SIGPIPE, SIG_IGN);
  const int writeError = writeBefore(jobWrite.get(), text, deadline);
  ::signal(SIGPIPE, previous);
  // Closing the pipe is what tells lp that the job is complete, so it has to come before the wait
  // for the report.
  jobWrite.reset();

  bool timedOut = writeError == ETIMEDOUT;
  const std::string report =
      timedOut ? std::string() : readBefore(reportRead.get(), deadline, timedOut);
  // Killed first, because the wait below could otherwise last as long as the silent process does.
  if (timedOut) ::kill(spooler.pid, SIGKILL);
  const int status = waitForHostProcess(spooler.pid);
  if (timedOut) return problem("the print spooler does not answer");
  if (status != 0 || writeError != 0) {
    // What lp wrote itself is preferred as the reason; the status stands in when it wrote nothing.
    std::string reason(trimReport(report));
    return problem(reason.empty() ? fmt::format("lp ended with status {}", status) : reason);
  }
  return {true, {}};
}

}  // namespace wv
