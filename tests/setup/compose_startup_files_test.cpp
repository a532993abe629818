/*
 * Checks how composeStartupFiles turns the key of a configuration into AUTOEXEC.BAT and
 * CONFIG.SYS. The lines between the markers of the chosen section become the file, and a store
 * without that section leaves the machine without the file. The fixture first puts old start-up
 * files in place, so that a replaced, a removed and an untouched file can be told apart. The table
 * of cases covers the marker rules, and the single tests cover errors, a start-up file that is
 * absent beforehand and the stores themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "machine/runtime_error.h"
#include "setup/setup.h"
#include "tests/support/error_code_of.h"
#include "tests/support/shell_fixture.h"

namespace wv {
namespace {

constexpr std::string_view kAutoexec = "c:\\autoexec.bat";
constexpr std::string_view kConfig = "c:\\config.sys";
constexpr std::string_view kAutoexecStore = "c:\\tkv65\\autoexec.tkv";
constexpr std::string_view kConfigStore = "c:\\tkv65\\config.tkv";
const std::string kOldAutoexec = "ALT AUTOEXEC\r\n";
const std::string kOldConfig = "ALT CONFIG\r\n";

class ComposeStartupFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    shell.write(kAutoexec, kOldAutoexec);
    shell.write(kConfig, kOldConfig);
  }

  // An empty section gives an empty file and a missing section gives no file. Returning nothing
  // for an absent file keeps these two results apart.
  std::optional<std::string> fileOrNothing(std::string_view dosPath) {
    if (!shell.exists(dosPath)) return std::nullopt;
    return shell.read(dosPath);
  }

  // The code of the run-time error that composing raises, 0 for none.
  int composeErrorCode(char key) {
    return testing::errorCodeOf([&] { composeStartupFiles(key); });
  }

  void expectUnchanged() {
    EXPECT_EQ(fileOrNothing(kAutoexec), kOldAutoexec);
    EXPECT_EQ(fileOrNothing(kConfig), kOldConfig);
  }

  testing::ShellFixture shell;
};

struct StoreCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores, as GoogleTest demands.
  const char* name;
  std::string autoexecStore;
  std::string configStore;
  char key;
  std::optional<std::string> autoexec;  // nothing: no file
  std::optional<std::string> config;
};

// The old files come from the inherited SetUp, so an expected nullopt proves that the old file was
// deleted, not merely that no new one was written.
class ComposeFromStores : public ComposeStartupFiles,
                          public ::testing::WithParamInterface<StoreCase> {};

TEST_P(ComposeFromStores, WritesTheChosenSectionOfEachStore) {
  const StoreCase& c = GetParam();
  shell.write(kAutoexecStore, c.autoexecStore);
  shell.write(kConfigStore, c.configStore);
  composeStartupFiles(c.key);
  EXPECT_EQ(fileOrNothing(kAutoexec), c.autoexec);
  EXPECT_EQ(fileOrNothing(kConfig), c.config);
}

// BOOT2 is empty, BOOT3 has a stray end marker ahead of its begin marker, and BOOT4 to BOOT9 are
// absent. The CONFIG.SYS store below has no BOOT2 and a regular BOOT3, so one key can end
// differently for the two files.
const std::string kAutoexecStoreBytes =
    "Keine Daten\r\n"
    "*** OriginalBEG ***\r\nORIGINAL A\r\n*** OriginalEND ***\r\n"
    "*** BOOT1BEG ***\r\nEINS A\r\nZWEI A\r\n*** BOOT1END ***\r\n"
    "*** BOOT2BEG ***\r\n*** BOOT2END ***\r\n"
    "*** BOOT3END ***\r\n*** BOOT3BEG ***\r\nDREI A\r\n*** BOOT3END ***\r\n"
    "*** BOOT0BEG ***\r\nNULL A\r\n*** BOOT0END ***\r\n";
const std::string kConfigStoreBytes =
    "Keine Daten\r\n"
    "*** OriginalBEG ***\r\nORIGINAL C\r\n*** OriginalEND ***\r\n"
    "*** BOOT1BEG ***\r\nEINS C\r\n*** BOOT1END ***\r\n"
    "*** BOOT3BEG ***\r\nDREI C\r\n*** BOOT3END ***\r\n"
    "*** BOOT0BEG ***\r\nNULL C\r\n*** BOOT0END ***\r\n";

// A marker counts only as an exact whole line: end markers in lower case, with a trailing blank or
// with a leading blank are copied as content, and so is a second begin marker. DANACH, after the
// real end, is left out. Without an end marker the section runs to the end of the store, but an
// end marker ahead of the begin marker, as in BOOT3, means no file. A last line without a line end
// gets CR LF.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComposeFromStores,
    ::testing::Values(StoreCase{"FirstConfiguration", kAutoexecStoreBytes, kConfigStoreBytes, '1',
                                "EINS A\r\nZWEI A\r\n", "EINS C\r\n"},
                      StoreCase{"KeyZero", kAutoexecStoreBytes, kConfigStoreBytes, '0',
                                "NULL A\r\n", "NULL C\r\n"},
                      StoreCase{"EmptySectionAndNoSection", kAutoexecStoreBytes, kConfigStoreBytes,
                                '2', "", std::nullopt},
                      StoreCase{"EarlyEndMarker", kAutoexecStoreBytes, kConfigStoreBytes, '3',
                                std::nullopt, "DREI C\r\n"},
                      StoreCase{"MissingMarkersInBoth", kAutoexecStoreBytes, kConfigStoreBytes, '7',
                                std::nullopt, std::nullopt},
                      StoreCase{"LookAlikeLinesAreContent",
                                "*** BOOT5BEG ***\r\n*** boot5end ***\r\n*** BOOT5END *** \r\n"
                                "*** BOOT5BEG ***\r\n*** BOOT5END ***\r\nDANACH\r\n",
                                "*** BOOT5BEG ***\r\n *** BOOT5END ***\r\n*** BOOT6BEG ***\r\n",
                                '5',
                                "*** boot5end ***\r\n*** BOOT5END *** \r\n*** BOOT5BEG ***\r\n",
                                " *** BOOT5END ***\r\n*** BOOT6BEG ***\r\n"},
                      StoreCase{"LastLineWithoutLineEnd", "*** BOOT4BEG ***\r\nVIER A",
                                "*** BOOT4BEG ***\r\nVIER C\r\n*** BOOT4END ***", '4', "VIER A\r\n",
                                "VIER C\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComposeStartupFiles, AMissingStoreLeavesBothStartupFilesAsTheyWere) {
  for (const std::string_view missing : {kAutoexecStore, kConfigStore}) {
    // Both stores are written anew in each round, which brings back the one removed in the round
    // before.
    shell.write(kAutoexecStore, kAutoexecStoreBytes);
    shell.write(kConfigStore, kConfigStoreBytes);
    std::filesystem::remove(shell.hostPath(missing));
    EXPECT_EQ(composeErrorCode('1'), kFileNotFound) << missing;
    expectUnchanged();
  }
}

TEST_F(ComposeStartupFiles, AReadOnlyStartupFileLeavesBothAsTheyWere) {
  shell.write(kAutoexecStore, kAutoexecStoreBytes);
  shell.write(kConfigStore, kConfigStoreBytes);
  // Only CONFIG.SYS loses its write permission, yet AUTOEXEC.BAT must keep its text too: a failure
  // on one file must not leave the pair half replaced.
  std::filesystem::permissions(shell.hostPath(kConfig), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  EXPECT_EQ(composeErrorCode('1'), kPermissionDenied);
  expectUnchanged();
}

// A configuration without a CONFIG.SYS section leaves the machine without one; the next
// choice must still work.
TEST_F(ComposeStartupFiles, AMissingStartupFileIsWrittenAnew) {
  shell.write(kAutoexecStore, kAutoexecStoreBytes);
  shell.write(kConfigStore, kConfigStoreBytes);
  composeStartupFiles('2');
  ASSERT_FALSE(shell.exists(kConfig));
  composeStartupFiles('1');
  EXPECT_EQ(fileOrNothing(kAutoexec), "EINS A\r\nZWEI A\r\n");
  EXPECT_EQ(fileOrNothing(kConfig), "EINS C\r\n");
}

TEST_F(ComposeStartupFiles, LeavesTheStoresUnchanged) {
  shell.write(kAutoexecStore, kAutoexecStoreBytes);
  shell.write(kConfigStore, kConfigStoreBytes);
  composeStartupFiles('0');
  EXPECT_EQ(shell.read(kAutoexecStore), kAutoexecStoreBytes);
  EXPECT_EQ(shell.read(kConfigStore), kConfigStoreBytes);
}

}  // namespace
}  // namespace wv
