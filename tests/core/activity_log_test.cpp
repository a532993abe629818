/*
 * Checks the layout of log lines and what happens to the log file when it is appended to, created,
 * rotated or cannot be written. The layout tests call logLine with a fixed time; the file tests
 * work in their own TempFolder and compare whole file contents. errorCodeOf turns a failing call
 * into its error code. Tests that need a full disk or a protected folder are skipped when
 * ScratchMount returns a reason why it cannot provide one.
 */
#include "core/activity_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "machine/runtime_error.h"
#include "tests/support/error_code_of.h"
#include "tests/support/scratch_mount.h"
#include "tests/support/temp_folder.h"

namespace wv {
namespace {

using testing::errorCodeOf;
using testing::readBytes;
using testing::ScratchMount;
using testing::TempFolder;
using testing::writeBytes;

// Month, hour, minute and second have one digit, so every line built from this time also shows the
// padding with zeros.
const DateTime kMorning{1995, 1, 31, 8, 5, 9};

TEST(ActivityLogTest, DateAndTimeTexts) {
  EXPECT_EQ(logDate(kMorning), "31-01-1995");
  EXPECT_EQ(logDate({2099, 12, 1, 0, 0, 0}), "01-12-2099");
  EXPECT_EQ(logTime(kMorning), "08:05:09");
  EXPECT_EQ(logTime({1995, 1, 1, 23, 59, 0}), "23:59:00");
}

TEST(ActivityLogTest, TheStartLine) {
  // Values start in columns 1, 15 and 29, in zones of 14: the date is 10 characters plus 4 blanks,
  // the time 8 plus 6. No blanks follow the last value.
  EXPECT_EQ(logLine(kMorning, {"Aktivierung von Wivorank V6.5 oder Boot-Vorgang"}),
            "31-01-1995    08:05:09      Aktivierung von Wivorank V6.5 oder Boot-Vorgang\r\n");
}

TEST(ActivityLogTest, LaunchValuesStandInZones) {
  struct Case {
    const char* drive;
    const char* directory;
    const char* program;
    std::size_t directoryColumn, programColumn;  // counted from 1
  };
  // Drive, directory and program normally start in columns 29, 43 and 57. A directory of 14
  // characters fills its zone exactly and pushes the program a whole zone further, to column 71.
  // An empty value still uses up its zone.
  const Case cases[] = {
      {"C", "DOS", "EDIT", 43, 57},
      {"C", "PFAD1\\PFAD2\\AB", "WP", 43, 71},  // 14 characters end in column 56
      {"C", "PFAD1\\PFAD2\\ABC", "WP", 43, 71},
      {"C", "", "EDIT", 43, 57},
      {"", "DOS", "EDIT", 43, 57},
  };
  for (const auto& [drive, directory, program, directoryColumn, programColumn] : cases) {
    const std::string line = logLine(kMorning, {drive, directory, program});
    const std::string prefix = "31-01-1995    08:05:09      ";
    ASSERT_EQ(line.substr(0, prefix.size()), prefix);
    // 28 is the length of the prefix: 10 + 4 + 8 + 6.
    EXPECT_EQ(line.substr(28, std::strlen(drive)), drive);
    // After an empty directory there are only blanks, so the search runs on to the program. With
    // DOS it stops at index 42.
    EXPECT_EQ(line.find_first_not_of(' ', 28 + std::strlen(drive)),
              std::strlen(directory) ? directoryColumn - 1 : programColumn - 1)
        << directory;
    EXPECT_EQ(line.substr(directoryColumn - 1, std::strlen(directory)), directory);
    EXPECT_EQ(line.substr(programColumn - 1), std::string(program) + "\r\n") << directory;
    EXPECT_EQ(line.find_first_not_of(' ', directoryColumn - 1 + std::strlen(directory)),
              programColumn - 1)
        << directory;
  }
  EXPECT_EQ(logLine(kMorning, {"C", "DOS", "EDIT"}),
            "31-01-1995    08:05:09      C             DOS           EDIT\r\n");
}

TEST(ActivityLogTest, TheFatalErrorLine) {
  // Both numbers bring a blank in front and one behind, hence the double blanks and the blank
  // before the line end.
  EXPECT_EQ(logLine(kMorning, {fatalErrorText(53, 1234)}),
            "31-01-1995    08:05:09      Fehlermeldung wegen -> Code:  53  1234 \r\n");
}

TEST(ActivityLogTest, EventsAreAppendedOnlyToAnExistingLog) {
  TempFolder folder;
  const auto log = folder / "wivorank.log";
  // Without a log file both forms of logEvent do nothing and report no error. Only createLog
  // brings the file into being.
  logEvent(log, kMorning, "Tastenbelegung gelesen");
  logEvent(log, kMorning, "C", "DOS", "EDIT");
  EXPECT_TRUE(folder.names().empty()) << "a missing log stays missing";

  createLog(log, kMorning, kLogCreatedText);
  // Dated a day later than the entry after it: lines stay in the order of the calls and are not
  // sorted by date.
  logEvent(log, {1995, 2, 1, 12, 0, 0}, "Tastenbelegung gelesen");
  logEvent(log, kMorning, "C", "DOS", "EDIT");
  EXPECT_EQ(readBytes(log),
            "31-01-1995    08:05:09      Neuerstellung der Wivorank Loggin Datei\r\n"
            "01-02-1995    12:00:00      Tastenbelegung gelesen\r\n"
            "31-01-1995    08:05:09      C             DOS           EDIT\r\n");
}

TEST(ActivityLogTest, CreatingWritesTheLogAnew) {
  TempFolder folder;
  const auto log = folder / "wivorank.log";
  // Old content that must be gone afterwards; createLog replaces the file and does not append to
  // it.
  writeBytes(log, "alter Inhalt\r\n");
  createLog(log, kMorning, kLogCreatedText);
  EXPECT_EQ(readBytes(log),
            "31-01-1995    08:05:09      Neuerstellung der Wivorank Loggin Datei\r\n");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"wivorank.log"});
}

TEST(ActivityLogTest, RotationAtTheSizeLimit) {
  struct Case {
    std::size_t size;
    bool rotated;
  };
  // The limit itself already counts as full: 499999 bytes stay, 500000 are rotated.
  for (const auto& [size, rotated] :
       {Case{499999, false}, Case{500000, true}, Case{612345, true}}) {
    TempFolder folder;
    const auto log = folder / "wivorank.log";
    const std::string old(size, 'x');
    writeBytes(log, old);
    EXPECT_EQ(rotateLogIfFull(log, kMorning), rotated) << size;
    // The event written after the check shows that the log can still be appended to, and that
    // after a rotation it holds just the rotation line and this one.
    logEvent(log, kMorning, "C", "DOS", "EDIT");
    const std::string launch = logLine(kMorning, {"C", "DOS", "EDIT"});
    EXPECT_EQ(readBytes(log),
              rotated ? logLine(kMorning, {kLogRotatedText}) + launch : old + launch)
        << size;
  }
  TempFolder folder;
  EXPECT_FALSE(rotateLogIfFull(folder / "wivorank.log", kMorning));
  EXPECT_TRUE(folder.names().empty()) << "rotation creates no missing log";
}

TEST(ActivityLogTest, AnAppendOntoAFullDiskLeavesTheLogAsItWas) {
  TempFolder folder;
  // Declared after the folder, so it is destroyed first, while the folder still exists.
  ScratchMount mount(folder.path());
  if (std::string why = mount.mountSmallDisk(64 * 1024); !why.empty()) GTEST_SKIP() << why;
  const auto log = folder / "wivorank.log";
  // The line's first bytes still fit into the log's last block, the rest finds no room.
  const std::string old(4096 - 20, 'x');
  writeBytes(log, old);
  // The filler takes the remaining space, which leaves the 20 bytes at the end of the log's
  // 4096-byte block. The line needs 28 + 20 + 2 = 50 bytes, so the write starts well and then
  // fails.
  ScratchMount::fillDisk(folder / "filler");
  EXPECT_EQ(errorCodeOf([&] { logEvent(log, kMorning, "Speicherinfo Anzeige"); }), kDiskFull);
  EXPECT_EQ(std::filesystem::file_size(log), old.size()) << "the cut-off line is taken back";
  EXPECT_TRUE(readBytes(log) == old);
}

TEST(ActivityLogTest, AReadOnlyLogIsNotWritten) {
  TempFolder folder;
  const auto log = folder / "wivorank.log";
  writeBytes(log, "Zeile\r\n");
  ::chmod(log.c_str(), 0444);
  EXPECT_EQ(errorCodeOf([&] { logEvent(log, kMorning, "Speicherinfo Anzeige"); }),
            kPermissionDenied);
  // Creating the log anew must respect the file's read-only mode just as appending does.
  EXPECT_EQ(errorCodeOf([&] { createLog(log, kMorning, kLogCreatedText); }), kPermissionDenied);
  EXPECT_EQ(readBytes(log), "Zeile\r\n");
}

TEST(ActivityLogTest, ALogInAWriteProtectedFolderIsNotRotated) {
  TempFolder folder;
  const auto log = folder / "wivorank.log";
  // Exactly at the limit, so a rotation is due. A shorter log would return false without any need
  // to write.
  const std::string old(kLogRotationSize, 'x');
  writeBytes(log, old);
  // The log has to be written before the folder is protected.
  ScratchMount mount(folder.path());
  if (std::string why = mount.protectFolder(); !why.empty()) GTEST_SKIP() << why;
  EXPECT_EQ(errorCodeOf([&] { rotateLogIfFull(log, kMorning); }), kPermissionDenied);
  EXPECT_EQ(readBytes(log), old);
  // The refused rotation must leave neither a renamed log nor a new file behind.
  EXPECT_EQ(folder.names(), std::vector<std::string>{"wivorank.log"});
}

}  // namespace
}  // namespace wv
