/*
 * Exercises readMachineToml and writeClockOffset on a real machine.toml in a temporary folder. The
 * reading tests go through read(), which overwrites the file and parses it at once, and errorOf()
 * turns a thrown SettingsError into text that can be compared. The writing tests compare the file
 * byte for byte after writeClockOffset and then read it again, so the layout and the parsed value
 * are both held. The folder also serves as the root against which relative drive folders are
 * resolved.
 */
#include "machine/machine_toml.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace wv {
namespace {

namespace fs = std::filesystem;

class MachineTomlTest : public ::testing::Test {
 protected:
  fs::path file() const { return temp_.path() / "machine.toml"; }
  MachineSettings read(std::string_view text) {
    testing::writeBytes(file(), text);
    return readMachineToml(file(), temp_.path());
  }
  // The message of the SettingsError that reading `text` throws; empty when none.
  std::string errorOf(std::string_view text) {
    // Only SettingsError is caught, so another exception type fails the test by escaping. Text
    // that is accepted by mistake gives an empty message, which then fails the check for the file
    // name.
    try {
      read(text);
    } catch (const SettingsError& error) {
      return error.what();
    }
    return {};
  }

  // The test framework builds a new fixture for each test, so each starts with no machine.toml.
  // The missing-file test depends on that.
  testing::TempFolder temp_;
};

TEST_F(MachineTomlTest, MissingFileGivesTheDefaults) {
  const MachineSettings settings = readMachineToml(file(), temp_.path());
  const MachineSettings defaults;
  EXPECT_EQ(settings.root, temp_.path());
  // The default drives hang below the root passed as the second argument, so they are spelled out
  // here and not taken from a default-constructed MachineSettings.
  EXPECT_EQ(settings.drives, (std::map<char, fs::path>{{'A', temp_.path() / "drives" / "a"},
                                                       {'B', temp_.path() / "drives" / "b"},
                                                       {'C', temp_.path() / "drives" / "c"}}));
  EXPECT_EQ(settings.printer, defaults.printer);
  EXPECT_EQ(settings.dosVersion, defaults.dosVersion);
  EXPECT_EQ(settings.masterPhrase, defaults.masterPhrase);
  EXPECT_EQ(settings.clockOffset, 0);
  EXPECT_EQ(settings.passesPerTick, defaults.passesPerTick);
}

TEST_F(MachineTomlTest, ReadsEveryKey) {
  // The phrase literal is split after \x9F because the following e is a hex digit and would
  // otherwise become part of the escape.
  const MachineSettings settings = read(
      "printer = \"file:/tmp/lpt1.prn\"\n"
      "dos_version = \"5.0\"\n"
      "master_phrase = \"Gr\xC3\xBC\xC3\x9F"
      "e\"\n"  // Grüße
      "clock_offset = -3600.5\n"
      "passes_per_tick = 4\n"
      "[drives]\n"
      "A = \"/media/usb\"\n"
      "d = \"data/d\"\n");
  EXPECT_EQ(settings.printer, "file:/tmp/lpt1.prn");
  EXPECT_EQ(settings.dosVersion, "5.0");
  // The file holds UTF-8 but the setting holds code page 437: C3 BC becomes the single byte 81 and
  // C3 9F becomes E1.
  EXPECT_EQ(settings.masterPhrase,
            "Gr\x81\xE1"
            "e");
  EXPECT_EQ(settings.clockOffset, -3600.5);
  EXPECT_EQ(settings.passesPerTick, 4);
  // Given drives are merged over the defaults: A is replaced, B and C stay. The key d becomes the
  // letter D, and its relative folder is joined to the root, while the absolute /media/usb is kept
  // as it is.
  EXPECT_EQ(settings.drives, (std::map<char, fs::path>{{'A', "/media/usb"},
                                                       {'B', temp_.path() / "drives" / "b"},
                                                       {'C', temp_.path() / "drives" / "c"},
                                                       {'D', temp_.path() / "data" / "d"}}));
  // A TOML integer must be accepted as well as the fraction above, since the two are different
  // value types in TOML.
  EXPECT_EQ(read("clock_offset = 7200\n").clockOffset, 7200);
}

struct BadSetting {
  std::string text;
  std::string mentions;  // beside the file's name and the line
};

TEST_F(MachineTomlTest, FaultsNameTheFileTheLineAndTheKey) {
  // The cases cover unknown keys, wrong types and values of the right type but out of range. A and
  // a are two distinct keys to TOML, yet both mean drive A, so that clash has to be found after
  // the letters are normalised. The umlaut key is one character but two bytes, and neither byte is
  // a letter from A to Z.
  const BadSetting cases[] = {
      {"prnter = \"spooler\"\n", "unknown key \"prnter\""},
      {"\n[sound]\nvolume = 3\n", "unknown key \"sound\""},
      {"printer = 5\n", "\"printer\" must be a text"},
      {"[printer]\n", "\"printer\" must be a text"},
      {"printer = \"laser\"\n", "\"printer\" must be \"spooler\""},
      {"printer = \"file:\"\n", "\"printer\" must be \"spooler\""},
      {"dos_version = 6.22\n", "\"dos_version\" must be a text"},
      {"dos_version = \"six\"\n", "\"dos_version\" must look like"},
      {"master_phrase = \"\"\n", "\"master_phrase\""},
      {"master_phrase = \"\xE6\x97\xA5\"\n", "code page 437"},
      {"clock_offset = \"soon\"\n", "\"clock_offset\" must be a number"},
      {"clock_offset = inf\n", "\"clock_offset\" must be a number"},
      {"clock_offset = 1e12\n", "\"clock_offset\" must be a number"},
      {"passes_per_tick = \"two\"\n", "\"passes_per_tick\" must be a whole number"},
      {"passes_per_tick = 2.5\n", "\"passes_per_tick\" must be a whole number"},
      {"passes_per_tick = 0\n", "\"passes_per_tick\" must be a whole number"},
      {"drives = \"C\"\n", "\"drives\" must be a table"},
      {"[drives]\nCD = \"x\"\n", "key \"CD\" is not a drive letter"},
      {"[drives]\n1 = \"x\"\n", "key \"1\" is not a drive letter"},
      {"[drives]\n\"\xC3\x84\" = \"x\"\n", "is not a drive letter"},
      {"[drives]\nA = 5\n", "\"drives.A\" must be a text"},
      {"[drives]\nA = \"\"\n", "needs a host folder"},
      {"[drives]\nA = \"x\"\na = \"y\"\n", "drive A is given twice"},
  };
  for (const BadSetting& c : cases) {
    const std::string message = errorOf(c.text);
    // The loop checks the file name and the wording but not the line number; the two exact
    // comparisons after it pin that down.
    EXPECT_TRUE(message.starts_with(file().string() + ":")) << c.text << " -> " << message;
    EXPECT_NE(message.find(c.mentions), std::string::npos) << c.text << " -> " << message;
  }
  EXPECT_EQ(errorOf("\n\nprnter = 1\n"), file().string() + ":3: unknown key \"prnter\"");
  EXPECT_EQ(errorOf("[drives]\nA = \"a\"\nXY = \"b\"\n"),
            file().string() + ":3: [drives] key \"XY\" is not a drive letter from A to Z");
}

TEST_F(MachineTomlTest, SyntaxErrorsGiveLineAndColumn) {
  const std::string message = errorOf("printer = \"spooler\"\ndos_version = \n");
  EXPECT_TRUE(message.starts_with(file().string() + ":2:")) << message;
  EXPECT_NE(message.find("expected"), std::string::npos) << message;
  EXPECT_TRUE(errorOf("[drives\n").starts_with(file().string() + ":1:"));
}

// An empty before stands for a file that does not exist, not for one with no content.
struct OffsetEdit {
  std::string before;
  double offset;
  std::string after;
};

TEST_F(MachineTomlTest, ClockOffsetIsWrittenBackKeepingEverythingElse) {
  // A new key has to go in front of the first table header, or TOML would read it as
  // drives.clock_offset. An existing key is replaced in place: the comment line above it survives,
  // but the one behind the value goes with the old line. The inserted line takes over CRLF
  // endings, and a last line without a newline gets one first.
  const OffsetEdit cases[] = {
      {"", 12, "clock_offset = 12\n"},
      {"printer = \"spooler\"", 5, "printer = \"spooler\"\nclock_offset = 5\n"},
      {"# the printer\nprinter = \"file:out.prn\"\n\n[drives]\nA = \"/media/usb\"\n", 3600,
       "# the printer\nprinter = \"file:out.prn\"\n\nclock_offset = 3600\n[drives]\n"
       "A = \"/media/usb\"\n"},
      {"# set by the clock\nclock_offset = 3600 # an hour\npasses_per_tick = 3\n", -1.5,
       "# set by the clock\nclock_offset = -1.5\npasses_per_tick = 3\n"},
      {"dos_version = \"6.22\"\r\n[drives]\r\nA = \"a\"\r\n", 60,
       "dos_version = \"6.22\"\r\nclock_offset = 60\r\n[drives]\r\nA = \"a\"\r\n"},
      {"drives.A = \"a\"\n", 1, "clock_offset = 1\ndrives.A = \"a\"\n"},
  };
  for (const OffsetEdit& c : cases) {
    // Removing the file keeps the previous case's content out of a case that starts with no file.
    fs::remove(file());
    if (!c.before.empty()) testing::writeBytes(file(), c.before);
    writeClockOffset(file(), c.offset);
    EXPECT_EQ(testing::readBytes(file()), c.after) << c.before;
    // Reading back shows that the key landed at the top level and that the number survives the
    // trip through text, such as -1.5.
    EXPECT_EQ(readMachineToml(file(), temp_.path()).clockOffset, c.offset) << c.before;
  }
  EXPECT_EQ(temp_.names(), std::vector<std::string>{"machine.toml"});  // no temporary file left
}

TEST_F(MachineTomlTest, AFaultyFileIsNotRewritten) {
  // The offset line is valid and the fault is in the next line, so the whole file must be checked
  // before a byte is written.
  const std::string faulty = "clock_offset = 1\nprnter = \"spooler\"\n";
  testing::writeBytes(file(), faulty);
  EXPECT_THROW(writeClockOffset(file(), 30), SettingsError);
  EXPECT_EQ(testing::readBytes(file()), faulty);
  testing::writeBytes(file(), "clock_offset = 1\n");
  // Values that the reader would refuse must not be written either, otherwise the next start would
  // fail on its own file. The old content has to survive both attempts.
  EXPECT_THROW(writeClockOffset(file(), std::numeric_limits<double>::quiet_NaN()), SettingsError);
  EXPECT_THROW(writeClockOffset(file(), 1e11), SettingsError);
  EXPECT_EQ(testing::readBytes(file()), "clock_offset = 1\n");
  // A folder that does not exist must surface as SettingsError too, so that callers need to handle
  // just one type.
  EXPECT_THROW(writeClockOffset(temp_.path() / "missing" / "machine.toml", 1), SettingsError);
}

}  // namespace
}  // namespace wv
