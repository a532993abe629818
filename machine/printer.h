#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wv {

// What became of a print job: whether the printer took its first line, and if not why.
struct PrintResult {
  bool accepted = false;
  std::string problem;  // empty when accepted
};

// The printer port LPT1, by the machine setting `printer`:
//   "spooler"       the job goes to the host's `lp` as UTF-8 text
//   "device:PATH"   raw CP437 bytes written to a device (for example /dev/usb/lp0)
//   "file:PATH"     raw CP437 bytes appended to a file
// A missing device, a spooler that is not installed or refuses the job, or a device that does
// not take the bytes within the time-out is a printer problem; it never hangs the machine.
class Printer {
 public:
  static constexpr double kDefaultTimeout = 5.0;  // seconds until a silent printer is not ready

  explicit Printer(std::string target, double timeoutSeconds = kDefaultTimeout)
      : target_(std::move(target)), timeout_(timeoutSeconds) {}

  // Prints the lines (CP437, each ended by CR LF). A device or file gets the first line and
  // is checked; after a problem nothing more is sent, after an accepted first line the rest
  // is sent without further checks. The spooler takes the whole job at once.
  PrintResult print(const std::vector<std::string>& lines) const;

 private:
  PrintResult printToDevice(const std::string& path, bool append,
                            const std::vector<std::string>& lines) const;
  PrintResult printToSpooler(const std::vector<std::string>& lines) const;

  std::string target_;
  double timeout_;
};

}  // namespace wv
