/*
 * Checks that files are written whole or not at all. replaceFileAtomically puts new contents in
 * place of a file or makes a fresh one, while createFileAtomically refuses a name already taken.
 * The tests also list the folder after each kind of write, so that a leftover temporary file would
 * show up as an extra name.
 */
#include "machine/atomic_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/scratch_mount.h"
#include "tests/support/temp_folder.h"

namespace wv {
namespace {

namespace fs = std::filesystem;

// Gives the code of the system_error that write throws, or an empty code if it returns normally.
// Exceptions of other types pass through and fail the test.
std::error_code failureOf(auto write) {
  try {
    write();
  } catch (const std::system_error& error) {
    return error.code();
  }
  return {};
}

TEST(AtomicFileTest, ReplacingKeepsThePermissions) {
  testing::TempFolder temp;
  const fs::path file = temp / "data.ini";
  testing::writeBytes(file, "old");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  replaceFileAtomically(file, "new contents");
  EXPECT_EQ(testing::readBytes(file), "new contents");
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  replaceFileAtomically(temp / "fresh.txt", "x");
  EXPECT_EQ(testing::readBytes(temp / "fresh.txt"), "x");
  EXPECT_EQ(temp.names(), (std::vector<std::string>{"data.ini", "fresh.txt"}));
}

TEST(AtomicFileTest, CreatingNeverOverwrites) {
  testing::TempFolder temp;
  const fs::path file = temp / "autoexec.bat";
  EXPECT_TRUE(createFileAtomically(file, "first"));
  EXPECT_FALSE(createFileAtomically(file, "second"));
  EXPECT_EQ(testing::readBytes(file), "first");
  // The link points at nothing, yet its name is taken, so creation must refuse it and must not
  // make the target through it.
  fs::create_symlink(temp / "nowhere", temp / "link");
  EXPECT_FALSE(createFileAtomically(temp / "link", "through the link"));
  EXPECT_FALSE(fs::exists(temp / "nowhere"));
  EXPECT_TRUE(createFileAtomically(temp / "secret", "s", /*privateToOwner=*/true));
  EXPECT_EQ(fs::status(temp / "secret").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(temp.names(), (std::vector<std::string>{"autoexec.bat", "link", "secret"}));
}

TEST(AtomicFileTest, AMissingFolderIsAnError) {
  testing::TempFolder temp;
  EXPECT_EQ(failureOf([&] { replaceFileAtomically(temp / "no" / "file", "x"); }),
            std::errc::no_such_file_or_directory);
  // A taken name is reported by returning false, but a missing folder throws.
  EXPECT_EQ(failureOf([&] { createFileAtomically(temp / "no" / "file", "x"); }),
            std::errc::no_such_file_or_directory);
}

TEST(AtomicFileTest, AFullDiskLeavesTheOldFileWhole) {
  testing::TempFolder temp;
  const fs::path disk = temp / "disk";
  fs::create_directory(disk);
  testing::ScratchMount mount(disk);
  // Mounting can be impossible where the tests run; the reason is then given and the test skipped.
  if (const std::string why = mount.mountSmallDisk(64 * 1024); !why.empty()) GTEST_SKIP() << why;
  const fs::path file = disk / "machine.toml";
  testing::writeBytes(file, "clock_offset = 1\n");
  testing::ScratchMount::fillDisk(disk / "filler");
  // At 256 KiB this is four times the size of the disk, so it cannot fit whatever room the filler
  // leaves.
  const std::string large(256 * 1024, 'x');
  EXPECT_EQ(failureOf([&] { replaceFileAtomically(file, large); }), std::errc::no_space_on_device);
  EXPECT_EQ(failureOf([&] { createFileAtomically(disk / "new.txt", large); }),
            std::errc::no_space_on_device);
  EXPECT_EQ(testing::readBytes(file), "clock_offset = 1\n");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(disk)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified, so the names are sorted before comparing. Neither new.txt nor
  // a partly written file may remain.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"filler", "machine.toml"}));
}

}  // namespace
}  // namespace wv
