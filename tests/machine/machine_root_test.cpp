/*
 * Checks how the machine's root folder is chosen and what preparing it creates, keeps or refuses.
 * The choice goes through option, environment and home in turn. The preparation tests place files
 * under a temporary root that does not exist at first, call prepareMachineRoot() and compare the
 * settings it returns with the folders and bytes on disk.
 */
#include "machine/machine_root.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace wv {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnvironment;

// One line of the table. An option of "" means none was given; for the variables, nullopt means
// not set and "" means set but empty.
struct RootChoice {
  std::string option;
  std::optional<std::string> wivorankRoot, xdgDataHome, home;
  fs::path expected;
};

TEST(MachineRootTest, RootComesFromOptionEnvironmentOrHome) {
  // The first usable source wins. An empty WIVORANK_ROOT is passed over, and so is an
  // XDG_DATA_HOME that is empty or relative. A relative option, by contrast, is taken from the
  // current directory. Results are normalised: "/opt/a/../machine" becomes "/opt/machine", and a
  // trailing slash makes no difference.
  const RootChoice cases[] = {
      {"/opt/machine", "/env/root", "/xdg", "/home/u", "/opt/machine"},
      {"", "/env/root", "/xdg", "/home/u", "/env/root"},
      {"", "", "/xdg", "/home/u", "/xdg/wivorank"},
      {"", std::nullopt, "/xdg/", "/home/u", "/xdg/wivorank"},
      {"", std::nullopt, "relative/xdg", "/home/u", "/home/u/.local/share/wivorank"},
      {"", std::nullopt, "", "/home/u", "/home/u/.local/share/wivorank"},
      {"", std::nullopt, std::nullopt, "/home/u/", "/home/u/.local/share/wivorank"},
      {"my/root", "/env/root", std::nullopt, "/home/u", fs::current_path() / "my" / "root"},
      {"/opt/a/../machine", std::nullopt, std::nullopt, "/home/u", "/opt/machine"},
  };
  for (const RootChoice& c : cases) {
    // These must be named objects so that they live until the end of the pass; a temporary would
    // be gone before the root is selected.
    ScopedEnvironment wivorankRoot("WIVORANK_ROOT", c.wivorankRoot);
    ScopedEnvironment xdgDataHome("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(selectMachineRoot(c.option), c.expected) << c.option;
  }
}

class PrepareMachineRootTest : public ::testing::Test {
 protected:
  // Only the temporary folder above it exists, so a test that places files first has to create
  // this one.
  fs::path root() const { return temp_.path() / "wivorank"; }
  fs::path c() const { return root() / "drives" / "c"; }

  testing::TempFolder temp_;
};

TEST_F(PrepareMachineRootTest, FirstUseSetsUpAFreshDosPc) {
  const MachineSettings settings = prepareMachineRoot(root());
  EXPECT_EQ(settings.root, root());
  EXPECT_EQ(settings.drives.at('C'), c());
  for (const char* folder :
       {"drives/a", "drives/b", "drives/c/dos", "drives/c/temp", "drives/c/tkv65"}) {
    EXPECT_TRUE(fs::is_directory(root() / folder)) << folder;
  }
  EXPECT_EQ(testing::readBytes(c() / "autoexec.bat"),
            "@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\DOS\r\nSET TEMP=C:\\TEMP\r\n");
  EXPECT_EQ(testing::readBytes(c() / "config.sys"),
            "DEVICE=C:\\DOS\\HIMEM.SYS\r\nDOS=HIGH\r\nFILES=30\r\nBUFFERS=20\r\n");
  const std::string toml = testing::readBytes(root() / "machine.toml");
  // Settings are written as comments, which show the user the keys without changing a default.
  EXPECT_NE(toml.find("# printer = \"spooler\""), std::string::npos);
  EXPECT_NE(toml.find("# [drives]"), std::string::npos);
  EXPECT_EQ(fs::status(root() / "machine.toml").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  // The commented file means the defaults.
  const MachineSettings defaults;
  EXPECT_EQ(settings.printer, defaults.printer);
  EXPECT_EQ(settings.passesPerTick, defaults.passesPerTick);
  // A, B and C.
  EXPECT_EQ(settings.drives.size(), 3u);
}

TEST_F(PrepareMachineRootTest, NothingThatExistsIsOverwritten) {
  // Upper-case names stand for files brought over from elsewhere. The setup must recognise them
  // whatever their case, since the host could hold "TKV65" and "tkv65" side by side.
  fs::create_directories(c() / "TKV65");
  testing::writeBytes(c() / "AUTOEXEC.BAT", "@ECHO OFF\r\nWIVORANK\r\n");
  testing::writeBytes(root() / "machine.toml", "passes_per_tick = 3\n");
  const MachineSettings settings = prepareMachineRoot(root());
  EXPECT_EQ(settings.passesPerTick, 3);
  EXPECT_EQ(testing::readBytes(c() / "AUTOEXEC.BAT"), "@ECHO OFF\r\nWIVORANK\r\n");
  EXPECT_EQ(testing::readBytes(root() / "machine.toml"), "passes_per_tick = 3\n");
  EXPECT_FALSE(fs::exists(c() / "autoexec.bat"));  // no second file beside the upper-case one
  EXPECT_FALSE(fs::exists(c() / "tkv65"));

  testing::writeBytes(c() / "config.sys", "FILES=40\r\n");
  // A second preparation must respect a file that the first one created and the user has since
  // changed.
  prepareMachineRoot(root());
  EXPECT_EQ(testing::readBytes(c() / "config.sys"), "FILES=40\r\n");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(c())) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no fixed order. Sorting by byte value puts the upper-case names first.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"AUTOEXEC.BAT", "TKV65", "config.sys", "dos", "temp"}));
}

TEST_F(PrepareMachineRootTest, DrivesFollowMachineToml) {
  const fs::path usb = temp_.path() / "usb";
  fs::create_directories(root());
  // C is relative and is resolved against the root; D is absolute and used as it is. C gets the
  // usual files in its new place, and drives/c is not created beside it.
  testing::writeBytes(root() / "machine.toml",
                      "[drives]\nC = \"disks/main\"\nD = \"" + usb.string() + "\"\n");
  const MachineSettings settings = prepareMachineRoot(root());
  EXPECT_EQ(settings.drives.at('C'), root() / "disks" / "main");
  EXPECT_TRUE(fs::exists(root() / "disks" / "main" / "autoexec.bat"));
  EXPECT_TRUE(fs::is_directory(root() / "disks" / "main" / "tkv65"));
  EXPECT_FALSE(fs::exists(c()));
  EXPECT_TRUE(fs::is_directory(root() / "drives" / "a"));
  EXPECT_FALSE(fs::exists(usb));  // a folder outside the root is the user's to provide
}

TEST_F(PrepareMachineRootTest, AFaultyMachineTomlStopsWithItsMessage) {
  fs::create_directories(root());
  testing::writeBytes(root() / "machine.toml", "printer = \"spooler\"\nprnter = 1\n");
  try {
    prepareMachineRoot(root());
    FAIL() << "no error";
  } catch (const SettingsError& error) {
    // The message gives the file and the line of the unknown key, here the second.
    EXPECT_EQ(std::string(error.what()),
              (root() / "machine.toml").string() + ":2: unknown key \"prnter\"");
  }
  // The settings are read before the drives are set up, so a fault leaves no half-made C drive.
  EXPECT_FALSE(fs::exists(c()));
}

TEST_F(PrepareMachineRootTest, ClockOffsetKeepsTheCommentedFile) {
  prepareMachineRoot(root());
  const std::string before = testing::readBytes(root() / "machine.toml");
  // The offset is in seconds: 24 * 60 * 60 = 86400, so this is one day back.
  saveClockOffset(root(), -86400);
  const std::string after = testing::readBytes(root() / "machine.toml");
  EXPECT_EQ(after, before + "clock_offset = -86400\n");
  EXPECT_EQ(loadMachineSettings(root()).clockOffset, -86400);
  saveClockOffset(root(), 90);
  // A second save replaces the clock_offset line, not adding another, and the text before it stays
  // byte for byte.
  EXPECT_EQ(testing::readBytes(root() / "machine.toml"), before + "clock_offset = 90\n");
}

}  // namespace
}  // namespace wv
