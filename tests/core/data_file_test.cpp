/*
 * Checks reading and writing of the data file, a text of 4,533 CR LF lines with menus, boot names,
 * settings, addresses, appointments and memos. Parsing tests change some of the installedLines(),
 * join them with fileOf and pass the bytes to parseDataFile; writing tests split the result of
 * formatDataFile with linesOf. distinctData supplies values that reveal a field put in the wrong
 * place. The disk tests use saveData and loadData in a TempFolder and check that a failure leaves
 * the old file, and on loading also the data in memory, unchanged.
 */
#include "core/data_file.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "machine/runtime_error.h"
#include "tests/support/error_code_of.h"
#include "tests/support/installed_data_file.h"
#include "tests/support/scratch_mount.h"
#include "tests/support/temp_folder.h"

namespace wv {
namespace {

using testing::errorCodeOf;
using testing::fileOf;
using testing::installedLines;
using testing::Lines;
using testing::readBytes;
using testing::ScratchMount;
using testing::TempFolder;
using testing::writeBytes;

// Splits at CR LF only, so a lone line feed stays inside its line. A final CR LF adds no empty
// line, and a last line without one still counts: "a\r\n\r\nb" gives "a", "" and "b".
Lines linesOf(std::string_view bytes) {
  Lines lines;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    lines.emplace_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// A data set in which every text names its own place, with CP437 bytes, commas and quotes
// where the file allows them, and numbers at the edges of their forms.
DataSet distinctData() {
  DataSet data;
  for (int m = 0; m < kMenuCount; ++m) {
    for (int e = 0; e < kMenuEntryCount; ++e) {
      const char letter = char('A' + e);
      // The number names the menu and the letter the entry: m = 1, e = 2 gives directory PFAD2\C
      // and program prog2C /x. No menu field here may contain a comma, because menu lines are
      // joined with bare commas and reading would split it.
      data.menus[m][e] = {fmt::format("M{}{} Tit\x84l", m + 1, letter), std::string(1, letter),
                          fmt::format("PFAD{}\\{}", m + 1, letter),
                          fmt::format("prog{}{} /x", m + 1, letter)};
    }
  }
  // A boot name has a line to itself, so commas and quotes are part of the text.
  for (int i = 0; i < kBootNameCount; ++i) {
    data.bootNames[i] = fmt::format("Boot {}, mit \"Komma\"", i + 1);
  }
  // 0.1 + 0.2 is not the same double as 0.3 and needs 17 digits to come back unchanged. -32768 and
  // 32767 are the ends of the integer range. The last value is text, not a number.
  data.settings = {// in file order
                   10,    1,   0,      150,   2345, 0.5, -12, 1,  2.25, 0.1 + 0.2, 1e300,
                   1e-20, 0.1, -32768, 32767, 1,    10,  1,   2,  3,    4,         0,
                   5,     6,   7,      8,     9,    10,  11,  12, 13,   "5"};
  for (int i = 0; i < kTableSlotCount; ++i) {
    AddressRecord& address = data.addresses[i];
    int field = 0;
    // Goes through the member pointers in file order, so each address gets Feld1, Feld2 and so on.
    for (auto member : addressFields) {
      // The literal is split after \xE1 because the following e is a hexadecimal digit and would
      // otherwise become part of the escape.
      address.*member = fmt::format(
          "Adr{} Feld{} Stra\xE1"
          "e, \"zitiert\"",
          i + 1, ++field);
    }
    // The remainder keeps the day between 1 and 28. Dates therefore repeat from i = 28 on, while
    // the remarks stay distinct.
    data.appointments[i] = {fmt::format("{:02}-01-1995", i % 28 + 1),
                            fmt::format("Termin {}", i + 1)};
    // The two leading blanks must survive in a memo, whereas a menu field loses them.
    data.memos[i] = fmt::format("  Notiz {}, eingerückt \x81\xFF", i + 1);
  }
  return data;
}

TEST(DataFileTest, AFreshlyInstalledFileLoads) {
  const DataSet data = parseDataFile(fileOf(installedLines()));
  EXPECT_EQ(data.menus[0][3].title, "DOSSHELL");
  EXPECT_EQ(data.menus[2][22].title, "WINDOWS");
  EXPECT_EQ(data.menus[1][22].directory, "WINDOWS");
  EXPECT_EQ(data.menus[1][22].program, "WIN");
  EXPECT_EQ(data.menus[2][4].program, "EDIT");
  EXPECT_EQ(data.menus[0][0].directory, "");
  EXPECT_EQ(data.menus[0][23].drive, "C");
  EXPECT_EQ(data.bootNames[0], "Wivorank BOOT");
  EXPECT_EQ(data.bootNames[9], "Wivorank HELP");
  // The values are positional, in file order: 31 numbers and then the text saverType. A member
  // added or moved in Settings shifts everything after it.
  Settings expected{10, 0, 1, 150, 2345, 0.5, 0, 1, 1, 1, 1, 0, 0.1, 0, 0, 1,
                    10, 0, 0, 0,   0,    1,   0, 0, 0, 0, 0, 0, 0,   0, 0, "0"};
  EXPECT_EQ(data.settings, expected);
  EXPECT_TRUE(data.addresses[0].isFree());
  EXPECT_TRUE(data.addresses[499].isFree());
  EXPECT_EQ(data.appointments[499].remark, "-");
  EXPECT_EQ(data.memos[499], "-");
}

TEST(DataFileTest, SavingAnInstalledFileWritesTheZonedNumberForm) {
  const Lines installed = installedLines();
  const DataSet data = parseDataFile(fileOf(installed));
  const std::string saved = formatDataFile(data);
  const Lines lines = linesOf(saved);
  // The sum is 12 menu lines, 10 boot names, 10 number lines, 1 saverType, 500 × 6 address lines,
  // 500 × 2 appointment lines and 500 memos.
  ASSERT_EQ(lines.size(), 4533u);
  // linesOf also accepts a last line without CR LF, so the count alone would not notice a missing
  // one. The rejoined text would then be two bytes longer.
  EXPECT_EQ(saved.size(), fileOf(lines).size()) << "every line ends in CR LF";

  const Lines zoned = {
      " 10 ",
      " 0 ",
      " 1 ",
      " 150 ",
      " 2345          .5 ",
      " 0             1             1             1             1 ",
      " 0             .1            0             0             1 ",
      " 10            0             0             0             0 ",
      " 1             0             0             0             0 ",
      " 0             0             0             0             0 ",
  };
  EXPECT_EQ(Lines(lines.begin() + 22, lines.begin() + 32), zoned);
  // The first number is padded to 14 columns and " .5 " adds 4. The next line has four full zones,
  // 56 columns, plus the 3 of " 1 ".
  EXPECT_EQ(lines[26].size(), 18u);
  EXPECT_EQ(lines[27].size(), 59u);
  // Each zone opens with the sign position, which is blank for numbers that are not negative, and
  // the digits follow directly.
  for (std::size_t column : {0u, 14u, 28u, 42u, 56u}) {
    EXPECT_EQ(lines[27][column], ' ') << column;
    EXPECT_NE(lines[27][column + 1], ' ') << column;
  }
  for (std::size_t i = 0; i < installed.size(); ++i) {
    // Only the ten number lines change their form on saving; every other line must come back byte
    // for byte.
    if (i < 22 || i >= 32) {
      EXPECT_EQ(lines[i], installed[i]) << "line " << i + 1;
    }
  }
  EXPECT_EQ(parseDataFile(saved), data);
}

TEST(DataFileTest, WritesEveryFieldInItsLine) {
  const DataSet data = distinctData();
  const Lines lines = linesOf(formatDataFile(data));
  ASSERT_EQ(lines.size(), 4533u);
  // Builds the expected menu line. The comma is left out while the line is empty, so the first
  // field must not be empty; distinctData meets this.
  auto joined = [&](int menu, std::string MenuEntry::*field) {
    std::string line;
    for (const auto& entry : data.menus[menu]) line += (line.empty() ? "" : ",") + entry.*field;
    return line;
  };
  // A menu line's index is 3 × field + menu, with the fields in the order title, drive, directory,
  // program: index 4 is 3 + 1, the drives of the second menu, and 11 is 9 + 2, the programs of the
  // third.
  EXPECT_EQ(lines[0], joined(0, &MenuEntry::title));
  EXPECT_EQ(lines[2], joined(2, &MenuEntry::title));
  EXPECT_EQ(lines[4], joined(1, &MenuEntry::drive));
  EXPECT_EQ(lines[6], joined(0, &MenuEntry::directory));
  EXPECT_EQ(lines[11], joined(2, &MenuEntry::program));
  EXPECT_EQ(lines[12], data.bootNames[0]);
  EXPECT_EQ(lines[21], data.bootNames[9]);
  // The fourth number starts at column 42 and takes 24 characters up to 66, so the fifth moves on
  // to the zone at 70.
  EXPECT_EQ(lines[27],
            "-12            1             2.25          3.0000000000000004E-01      1E+300 ");
  EXPECT_EQ(lines[28], " 1E-20         .1           -32768         32767         1 ");
  // Written as plain text, without the blanks around a number.
  EXPECT_EQ(lines[32], "5");
  // Address i starts at index 33 + 6i, appointment i at 3033 + 2i and memo i at 4033 + i. For i =
  // 499 the address remark is at 33 + 2994 + 5 = 3032.
  EXPECT_EQ(lines[33], data.addresses[0].company);
  EXPECT_EQ(lines[38], data.addresses[0].remark);
  EXPECT_EQ(lines[39], data.addresses[1].company);
  EXPECT_EQ(lines[3032], data.addresses[499].remark);
  EXPECT_EQ(lines[3033], data.appointments[0].date);
  EXPECT_EQ(lines[3034], data.appointments[0].remark);
  EXPECT_EQ(lines[4032], data.appointments[499].remark);
  EXPECT_EQ(lines[4033], data.memos[0]);
  EXPECT_EQ(lines[4532], data.memos[499]);
}

TEST(DataFileTest, EveryValueSurvivesSavingAndLoading) {
  const DataSet data = distinctData();
  EXPECT_EQ(parseDataFile(formatDataFile(data)), data);
}

TEST(DataFileTest, FieldsOfTheMenuLines) {
  struct Case {
    std::string start;  // the first fields of line 1
    std::string title1, title2;
  };
  const Case cases[] = {
      {"   Abc,  Def", "Abc", "Def"},          // leading blanks are lost
      {"\"a,b\",c", "a,b", "c"},               // a quoted field holds commas
      {"\"zitiert\" Rest,B", "zitiert", "B"},  // what follows the quote is skipped
      {"a\tb,\tc", "ab", "c"},                 // tabs are dropped
      {"a\nb,c", "ab", "c"},                   // so are line feeds
      {"Ende  ,B", "Ende  ", "B"},             // trailing blanks stay
      {",B", "", "B"},                         // an empty field
      {"\x8E\x99\x9A\xE1,\x01\xFF", "\x8E\x99\x9A\xE1", "\x01\xFF"},  // bytes as they are
  };
  for (const auto& [start, title1, title2] : cases) {
    Lines lines = installedLines();
    lines[0] = start;
    // The start supplies two fields, and the loop fills the line up to its full number of entries.
    for (int i = 2; i < kMenuEntryCount; ++i) lines[0] += ",x";
    const DataSet data = parseDataFile(fileOf(lines));
    EXPECT_EQ(data.menus[0][0].title, title1) << start;
    EXPECT_EQ(data.menus[0][1].title, title2) << start;
    EXPECT_EQ(data.menus[0][23].title, "x") << start;
    // The next menu still begins with its own first field, so the odd spellings neither used up a
    // field too many nor left one over.
    EXPECT_EQ(data.menus[1][0].title, "A") << start;
  }
}

TEST(DataFileTest, ABootNameWithCommasSurvivesALoadAndASave) {
  Lines lines = installedLines();
  // Index 14 is the third boot name. The whole line is the name, including the blank and the comma
  // at its end.
  lines[14] = "Boot, mit, Kommas ,";
  const std::string saved = formatDataFile(parseDataFile(fileOf(lines)));
  EXPECT_EQ(linesOf(saved)[14], "Boot, mit, Kommas ,");
}

TEST(DataFileTest, NumberLineBoundariesDoNotMatter) {
  Lines lines = installedLines();
  // An empty line among the numbers is skipped; the line after the last number is saverType.
  const Lines numbers = {"10 0 1",          "", " 150,2345", "  .5   0", "1 1 1 1", "0 .1 0 0 1 10",
                         "0 0 0 0 1 0 0 0", "", "0 0 0 0 0", "0"};
  // Ten entries replace the ten number lines, so saverType stays at index 32. They hold the same
  // 31 numbers, grouped 3, 2, 2, 4, 6, 8, 5 and 1 and separated by blanks or commas.
  std::copy(numbers.begin(), numbers.end(), lines.begin() + 22);
  EXPECT_EQ(parseDataFile(fileOf(lines)), parseDataFile(fileOf(installedLines())));
}

TEST(DataFileTest, IntegersAreRoundedHalfToEvenAndReservedOnesKept) {
  Lines lines = installedLines();
  // A half goes to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and -2.5 becomes -2.
  lines[27] = "2.5,1,1,1,1";
  lines[28] = "0,0.1,3.5,-2.5,1";
  lines[29] = "10,-32768,32767,7,-1";
  const DataSet data = parseDataFile(fileOf(lines));
  EXPECT_EQ(data.settings.passwordLength, 2);
  EXPECT_EQ(data.settings.reserved1, 4);
  EXPECT_EQ(data.settings.reserved2, -2);
  EXPECT_EQ(data.settings.reserved3, -32768);
  EXPECT_EQ(data.settings.reserved4, 32767);
  EXPECT_EQ(data.settings.reserved5, 7);
  EXPECT_EQ(data.settings.reserved6, -1);
  const Lines saved = linesOf(formatDataFile(data));
  // The reserved values are written back as they were read, so a load and a save do not lose them.
  EXPECT_EQ(saved[29], " 10           -32768         32767         7            -1 ");
}

TEST(DataFileTest, LinesAfterTheLastAreNotRead) {
  Lines lines = installedLines();
  // The surplus lines leave no trace in the data, so a later save would drop them.
  lines.emplace_back("eine Zeile zu viel");
  lines.emplace_back("abc");
  EXPECT_EQ(parseDataFile(fileOf(lines)), parseDataFile(fileOf(installedLines())));
}

TEST(DataFileTest, AFileThatCannotBeReadWholeIsAnError) {
  struct Case {
    const char* what;
    // Takes the lines by value, so each case spoils its own copy.
    std::function<std::string(Lines)> make;
    int code;
  };
  auto withLine = [](std::size_t index, std::string text) {
    // Captures by copy, because index and text are gone once withLine has returned.
    return [=](Lines lines) {
      lines[index] = text;
      return fileOf(lines);
    };
  };
  // Missing input gives kInputPastEnd, text that is not a number kTypeMismatch and a number out of
  // range kOverflow. An empty field between commas is a mismatch, although an empty line among the
  // numbers is skipped. 150px is refused and not read as 150.
  const Case cases[] = {
      {"4,532 lines",
       [](Lines lines) {
         lines.pop_back();
         return fileOf(lines);
       },
       kInputPastEnd},
      {"an empty file", [](Lines) { return std::string(); }, kInputPastEnd},
      {"the last line without its end",
       [](Lines lines) {
         std::string bytes = fileOf(lines);
         // Removes only the final CR LF. All the text is there, but a line counts as read only
         // with its end, so a file cut off at this point is noticed.
         bytes.resize(bytes.size() - 2);
         return bytes;
       },
       kInputPastEnd},
      {"cut within line 20",
       [](Lines lines) { return fileOf(Lines(lines.begin(), lines.begin() + 19)) + "Boot"; },
       kInputPastEnd},
      {"cut within the numbers",
       [](Lines lines) { return fileOf(Lines(lines.begin(), lines.begin() + 26)) + "2345"; },
       kInputPastEnd},
      {"line feeds only",
       [](Lines lines) {
         std::string bytes;
         // A line feed alone ends no line and is dropped within menu fields, so the input runs out
         // before everything is found.
         for (const auto& line : lines) bytes += line + "\n";
         return bytes;
       },
       kInputPastEnd},
      {"abc as a number", withLine(22, "abc"), kTypeMismatch},
      {"abc among numbers", withLine(27, "0,1,abc,1,1"), kTypeMismatch},
      {"an empty number field", withLine(27, "0,,1,1,1"), kTypeMismatch},
      {"a number with a unit", withLine(25, "150px"), kTypeMismatch},
      {"an integer above 32767", withLine(27, "40000,1,1,1,1"), kOverflow},
      {"an integer below -32768", withLine(29, "10,0,0,0,-32769"), kOverflow},
      {"a real beyond its range", withLine(26, "2345,1e400"), kOverflow},
  };
  for (const auto& [what, make, code] : cases) {
    EXPECT_EQ(errorCodeOf([&] { parseDataFile(make(installedLines())); }), code) << what;
  }
}

TEST(DataFileTest, SaveThenLoadThroughTheDisk) {
  TempFolder folder;
  const DataSet data = distinctData();
  saveData(data, folder / "wivorank.ini");
  EXPECT_EQ(readBytes(folder / "wivorank.ini"), formatDataFile(data));
  // Once the save has succeeded, no temporary file may remain beside the data file.
  EXPECT_EQ(folder.names(), Lines{"wivorank.ini"});
  DataSet loaded;
  loadData(loaded, folder / "wivorank.ini");
  EXPECT_EQ(loaded, data);
}

TEST(DataFileTest, ASaveKeepsThePermissionsOfTheFile) {
  TempFolder folder;
  writeBytes(folder / "wivorank.ini", fileOf(installedLines()));
  ::chmod((folder / "wivorank.ini").c_str(), 0640);
  saveData(distinctData(), folder / "wivorank.ini");
  // The keyword struct is needed because stat is also the name of the function called below.
  struct stat status {};
  ASSERT_EQ(::stat((folder / "wivorank.ini").c_str(), &status), 0);
  // The mask removes the file type bits. A save that puts a new file in place of the old one has
  // to carry the mode over.
  EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST(DataFileTest, AFailedLoadChangesNeitherTheDataNorTheFile) {
  struct Case {
    const char* what;
    std::function<void(Lines&)> spoil;
    int code;
  };
  // Both files are sound at the beginning and fail later, after menus and boot names have been
  // read. loadData must therefore not touch the caller's data before the whole file has been
  // parsed.
  const Case cases[] = {
      {"4,532 lines", [](Lines& lines) { lines.pop_back(); }, kInputPastEnd},
      {"abc in a number line", [](Lines& lines) { lines[27] = "0,1,abc,1,1"; }, kTypeMismatch},
  };
  for (const auto& [what, spoil, code] : cases) {
    TempFolder folder;
    Lines lines = installedLines();
    spoil(lines);
    const std::string bytes = fileOf(lines);
    writeBytes(folder / "wivorank.ini", bytes);
    DataSet data = distinctData();
    EXPECT_EQ(errorCodeOf([&] { loadData(data, folder / "wivorank.ini"); }), code) << what;
    EXPECT_EQ(data, distinctData()) << what;
    EXPECT_EQ(readBytes(folder / "wivorank.ini"), bytes) << what;
    EXPECT_EQ(folder.names(), Lines{"wivorank.ini"}) << what;
  }
}

TEST(DataFileTest, AMissingFileIsFileNotFound) {
  TempFolder folder;
  DataSet data = distinctData();
  EXPECT_EQ(errorCodeOf([&] { loadData(data, folder / "wivorank.ini"); }), kFileNotFound);
  EXPECT_EQ(data, distinctData());
  // A failed load must not create the file it did not find.
  EXPECT_TRUE(folder.names().empty());
}

// A save that cannot be completed must leave the previous file as it was.
void expectFailedSaveKeepsOldFile(const TempFolder& folder, const std::string& oldBytes,
                                  int expectedCode) {
  // The data to be saved differs from the installed file, so a partial or completed write would
  // show in the bytes.
  EXPECT_EQ(errorCodeOf([&] { saveData(distinctData(), folder / "wivorank.ini"); }), expectedCode);
  EXPECT_EQ(readBytes(folder / "wivorank.ini"), oldBytes);
}

TEST(DataFileTest, ASaveOntoAFullDiskKeepsTheOldFile) {
  TempFolder folder;
  ScratchMount mount(folder.path());
  if (std::string why = mount.mountSmallDisk(64 * 1024); !why.empty()) GTEST_SKIP() << why;
  const std::string oldBytes = fileOf(installedLines());
  // Written after mounting, so that the old file lies on the small disk.
  writeBytes(folder / "wivorank.ini", oldBytes);
  // The new content alone is larger than the whole disk, so the save cannot succeed however little
  // space the old file takes.
  ASSERT_GT(formatDataFile(distinctData()).size(), 64u * 1024);
  expectFailedSaveKeepsOldFile(folder, oldBytes, kDiskFull);
  EXPECT_EQ(folder.names(), Lines{"wivorank.ini"}) << "no temporary file is left";
}

TEST(DataFileTest, ASaveIntoAWriteProtectedFolderKeepsTheOldFile) {
  TempFolder folder;
  const std::string oldBytes = fileOf(installedLines());
  writeBytes(folder / "wivorank.ini", oldBytes);
  // The old file must be in place before the folder is protected.
  ScratchMount mount(folder.path());
  if (std::string why = mount.protectFolder(); !why.empty()) GTEST_SKIP() << why;
  expectFailedSaveKeepsOldFile(folder, oldBytes, kPermissionDenied);
  EXPECT_EQ(folder.names(), Lines{"wivorank.ini"});
}

TEST(DataFileTest, AReadOnlyDataFileIsNotReplaced) {
  TempFolder folder;
  const std::string oldBytes = fileOf(installedLines());
  writeBytes(folder / "wivorank.ini", oldBytes);
  ::chmod((folder / "wivorank.ini").c_str(), 0444);
  // The folder is still writable, and on POSIX renaming a new file over the old one needs only the
  // folder's permission. The save therefore has to heed the mode of the file itself.
  expectFailedSaveKeepsOldFile(folder, oldBytes, kPermissionDenied);
  EXPECT_EQ(folder.names(), Lines{"wivorank.ini"});
}

}  // namespace
}  // namespace wv
