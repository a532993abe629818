/*
 * Checks reading, writing and appending whole host files, and that failures of the host arrive as
 * the run-time error codes of the program. The tests prepare and inspect files with separate
 * helpers, so a mistake in the code under test cannot cancel itself out. Folder listings show that
 * a failed call leaves nothing behind.
 */
#include "machine/host_file.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "machine/file_append.h"
#include "machine/runtime_error.h"
#include "tests/support/error_code_of.h"
#include "tests/support/temp_folder.h"

namespace wv {
namespace {

using testing::errorCodeOf;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

TEST(HostFileTest, HostFailuresBecomeRunTimeErrorCodes) {
  // ENOENT gives the general access error here, while reading a missing file gives kFileNotFound
  // further down. readWholeFile therefore cannot take its code for that case from this mapping.
  const std::pair<int, int> cases[] = {{ENOSPC, kDiskFull},
                                       {EDQUOT, kDiskFull},
                                       {EFBIG, kDiskFull},
                                       {EACCES, kPermissionDenied},
                                       {EPERM, kPermissionDenied},
                                       {EROFS, kPermissionDenied},
                                       {EIO, kPathFileAccessError},
                                       {EISDIR, kPathFileAccessError},
                                       {ENOENT, kPathFileAccessError}};
  for (const auto& [errnoValue, code] : cases) EXPECT_EQ(fileErrorCode(errnoValue), code);
}

TEST(HostFileTest, ReadsAWholeFile) {
  TempFolder folder;
  // The explicit length keeps what follows the NUL in the middle. The text has 5 + 2 + 1 + 1 + 4 =
  // 13 bytes, so 14 takes in the literal's closing NUL as well.
  const std::string bytes = std::string("Zeile\r\n\x84\0Ende", 14);
  writeBytes(folder / "a.txt", bytes);
  EXPECT_EQ(readWholeFile(folder / "a.txt"), bytes);
  writeBytes(folder / "empty.txt", "");
  EXPECT_EQ(readWholeFile(folder / "empty.txt"), "");
}

// Files of /proc tell a size of 0 and hold more: the read goes on past the size it was told.
TEST(HostFileTest, ReadsAFileLargerThanItsSizeSays) {
  const std::string expected = readBytes("/proc/self/cmdline");
  // With an empty command line, a reader that believed the size of 0 would pass too.
  ASSERT_GT(expected.size(), 2u);
  EXPECT_EQ(readWholeFile("/proc/self/cmdline"), expected);
}

TEST(HostFileTest, ReadFailures) {
  TempFolder folder;
  EXPECT_EQ(errorCodeOf([&] { readWholeFile(folder / "missing.txt"); }), kFileNotFound);
  // The folder exists but cannot be read as a file, so this is an access error and not
  // kFileNotFound.
  EXPECT_EQ(errorCodeOf([&] { readWholeFile(folder.path()); }), kPathFileAccessError);
}

TEST(HostFileTest, WritesAndReplacesAWholeFile) {
  TempFolder folder;
  writeWholeFile(folder / "a.txt", "alt\r\n");
  writeWholeFile(folder / "a.txt", "neu\r\n");
  EXPECT_EQ(readBytes(folder / "a.txt"), "neu\r\n");
  // The listing shows that replacing a file leaves no second one, such as a temporary copy, beside
  // it.
  EXPECT_EQ(folder.names(), std::vector<std::string>{"a.txt"});
}

TEST(HostFileTest, AWriteIntoAMissingFolderCreatesNothing) {
  TempFolder folder;
  // The missing folder is not created on the way; the write fails and the parent stays empty.
  EXPECT_EQ(errorCodeOf([&] { writeWholeFile(folder / "nicht" / "a.txt", "x"); }),
            kPathFileAccessError);
  EXPECT_TRUE(folder.names().empty());
}

TEST(HostFileTest, AppendsOnlyToAnExistingFile) {
  TempFolder folder;
  // A missing file is an ordinary answer, false, and is not created. Other failures throw, as
  // appending to a folder does below.
  EXPECT_FALSE(appendToExistingFile(folder / "a.log", "eins\r\n"));
  EXPECT_TRUE(folder.names().empty());
  writeBytes(folder / "a.log", "eins\r\n");
  EXPECT_TRUE(appendToExistingFile(folder / "a.log", "zwei\r\n"));
  EXPECT_EQ(readBytes(folder / "a.log"), "eins\r\nzwei\r\n");
  EXPECT_EQ(errorCodeOf([&] { appendToExistingFile(folder.path(), "x"); }), kPathFileAccessError);
}

}  // namespace
}  // namespace wv
