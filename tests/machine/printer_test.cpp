/*
 * Runs Printer against substitutes for its targets: plain files, named pipes acting as devices,
 * and shell scripts called lp that are found through PATH. A job is a list of code page 437 lines;
 * files receive those bytes with CRLF endings, while the spooler receives UTF-8 with plain LF. The
 * second constructor argument is a time limit in seconds, and the tests time the call to show that
 * a stuck target gives a problem text and does not block.
 */
#include "machine/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace wv::testing {
namespace {

namespace fs = std::filesystem;

// The literals break after \xE1 because the next letter, e, would be read as another hex digit.
// The empty last entry must come out as a blank line.
const std::vector<std::string> kAddress = {"     Firma       : M\x81ller & S\x94hne",
                                           "     Stra\xE1"
                                           "e      : Hauptstra\xE1"
                                           "e 1",
                                           ""};

double secondsFor(const std::function<void()>& action) {
  // The steady clock is not moved by changes to the system time, which would distort the measured
  // limits.
  const auto start = std::chrono::steady_clock::now();
  action();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Puts a folder in front of the host's PATH (or, `only`, in its place) while it lives.
class HostPath : public ScopedEnvironment {
 public:
  // The base argument is evaluated before the base constructor runs, so hostPath() still sees the
  // old PATH. It is static because no object exists yet at that point.
  explicit HostPath(const fs::path& folder, bool only = false)
      : ScopedEnvironment("PATH", only ? folder.string() : folder.string() + ":" + hostPath()) {}

 private:
  static std::string hostPath() {
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    const char* path = std::getenv("PATH");
    return path ? path : "";
  }
};

void writeProgram(const fs::path& file, std::string_view text) {
  writeBytes(file, text);
  // Without execute permission the script would not be run when lp is looked up in PATH.
  fs::permissions(file, fs::perms::owner_all);
}

TEST(PrinterTest, FileTargetTakesRawCp437LinesAndAppends) {
  TempFolder folder;
  const Printer printer("file:" + (folder / "lpt1.prn").string());
  EXPECT_TRUE(printer.print(kAddress).accepted);
  // The second job must follow the first in the same file, so the target may not be truncated on
  // opening.
  EXPECT_TRUE(printer.print({"Memoausdruck: zwei", ""}).accepted);
  EXPECT_EQ(readBytes(folder / "lpt1.prn"),
            "     Firma       : M\x81ller & S\x94hne\r\n     Stra\xE1"
            "e      : Hauptstra\xE1"
            "e 1\r\n\r\n"
            "Memoausdruck: zwei\r\n\r\n");
}

TEST(PrinterTest, MissingOrSilentDevicesAreAPrinterProblemSoon) {
  TempFolder folder;
  const fs::path fifo = folder / "lp0";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // In order: a missing device, a pipe that nobody reads, where a blocking open would wait for
  // ever, a file in a missing folder, and an unknown kind of target. The last one is wrapped in
  // std::string because all elements of the list must have one type.
  for (const std::string& target :
       {"device:" + (folder / "fehlt").string(), "device:" + fifo.string(),
        "file:" + (folder / "kein/ordner.prn").string(), std::string("parallel")}) {
    PrintResult result;
    EXPECT_LT(secondsFor([&] { result = Printer(target, 0.2).print(kAddress); }), 1.0) << target;
    EXPECT_FALSE(result.accepted) << target;
    EXPECT_FALSE(result.problem.empty()) << target;
  }
}

TEST(PrinterTest, ADeviceThatTakesNothingIsNotReadyAfterTheTimeOut) {
  TempFolder folder;
  const fs::path fifo = folder / "lp0";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A reader that never reads, and a pipe already full.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  const int filler = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_GE(filler, 0);
  const std::string block(4096, 'x');
  // Whole blocks fill the pipe until one no longer fits, then single bytes use up what is left.
  // Otherwise a short job might still slip in.
  while (::write(filler, block.data(), block.size()) > 0) {
  }
  while (::write(filler, block.data(), 1) > 0) {
  }
  PrintResult result;
  const double seconds =
      secondsFor([&] { result = Printer("device:" + fifo.string(), 0.2).print(kAddress); });
  EXPECT_FALSE(result.accepted);
  // The lower bound, a little under the 0.2 seconds, shows that the printer really waited; the
  // upper one leaves room for a busy host.
  EXPECT_GE(seconds, 0.15);
  EXPECT_LT(seconds, 2.0);
  ::close(filler);
  ::close(reader);
}

TEST(PrinterTest, SpoolerGetsTheJobAsUtf8) {
  TempFolder folder;
  writeProgram(folder / "lp", "#!/bin/sh\ncat > \"$WIVORANK_LP_CAPTURE\"\n");
  const ScopedEnvironment capture("WIVORANK_LP_CAPTURE", (folder / "job.txt").string());
  // The host's PATH stays behind the folder, because the script itself needs cat.
  HostPath path(folder.path());
  const PrintResult result = Printer("spooler").print(kAddress);
  EXPECT_TRUE(result.accepted) << result.problem;
  EXPECT_EQ(readBytes(folder / "job.txt"),
            "     Firma       : Müller & Söhne\n     Straße      : Hauptstraße 1\n\n");
}

TEST(PrinterTest, SpoolerThatRefusesOrIsMissingIsAPrinterProblem) {
  TempFolder folder;
  writeProgram(folder / "lp",
               "#!/bin/sh\necho 'lp: Error - no default destination available.' >&2\nexit 1\n");
  {
    HostPath path(folder.path());
    const PrintResult refused = Printer("spooler").print(kAddress);
    EXPECT_FALSE(refused.accepted);
    // The spooler's own error output becomes the problem text, without its final newline.
    EXPECT_EQ(refused.problem, "lp: Error - no default destination available.");
  }
  TempFolder empty;
  // Here PATH holds nothing but the empty folder, so an lp installed on the host cannot be found.
  HostPath only(empty.path(), true);
  const PrintResult missing = Printer("spooler").print(kAddress);
  EXPECT_FALSE(missing.accepted);
  EXPECT_EQ(missing.problem, "no print spooler (lp) is installed");
}

TEST(PrinterTest, SpoolerThatHangsIsKilledAfterTheTimeOut) {
  TempFolder folder;
  // With exec the sleep takes the place of the shell, so killing the started process ends the
  // sleep itself.
  writeProgram(folder / "lp", "#!/bin/sh\nexec sleep 30\n");
  HostPath path(folder.path());
  PrintResult result;
  EXPECT_LT(secondsFor([&] { result = Printer("spooler", 0.2).print(kAddress); }), 5.0);
  EXPECT_FALSE(result.accepted);
  EXPECT_EQ(result.problem, "the print spooler does not answer");
}

}  // namespace
}  // namespace wv::testing
