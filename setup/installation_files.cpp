/*
 * Builds the contents of a new installation's files as lines in memory; nothing here writes to the
 * disk. The system version is first turned into a whole number by roundedDosMajor(), and that
 * number picks the default menu inside defaultDataFile(). The data file carries no field names, so
 * the order in which its lines are appended is its format. The three batch files are fixed text.
 */
#include "setup/installation_files.h"

#include <array>

#include "core/data_set.h"
#include "core/number_form.h"
#include "machine/runtime_error.h"

namespace wv {
namespace {

// One menu as four lines of comma-separated fields that belong together by position: the fifth
// fields EDIT, C, DOS and EDIT make one entry.
struct MenuLines {
  std::string titles, drives, directories, programs;
};

// The same three menus for every system; below version 5 without the system's tools.
MenuLines defaultMenu(int dosMajor) {
  if (dosMajor >= 5) {
    return {"A,B,C,DOSSHELL,EDIT,F,G,H,I,J,K,L,MSD,N,O,P,QBASIC,R,S,T,U,V,WINDOWS,X",
            "C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C",
            ",,,DOS,DOS,,,,,,,,DOS,,,,DOS,,,,,,WINDOWS,",
            ",,,DOSSHELL,EDIT,,,,,,,,MSD,,,,QBASIC,,,,,,WIN,"};
  }
  // One comma fewer than there are entries, as n commas separate n + 1 empty fields.
  const std::string emptyFields(kMenuEntryCount - 1, ',');
  return {"A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R,S,T,U,V,W,X",
          "C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C,C", emptyFields, emptyFields};
}

const std::array<std::string_view, kBootNameCount> kBootNames = {
    "Wivorank BOOT", "Wivorank Abruf", "Bootsystem 3", "Bootsystem 4", "Bootsystem 5",
    "Bootsystem 6",  "Bootsystem 7",   "Bootsystem 8", "Bootsystem 9", "Wivorank HELP"};

// Lines 23 to 33 in the short form of a new installation.
const std::array<std::string_view, 11> kSettingLines = {
    "10",          "0",          "1",         "150",       "2345,0.5", "0,1,1,1,1",
    "0,0.1,0,0,1", "10,0,0,0,0", "1,0,0,0,0", "0,0,0,0,0", "0"};

const AddressRecord kAuthor = {
    "Herr",          "Ansgar Velmont",   "Am M\x81hlenteich 12",
    "37574 Einbeck", "05561 / 73 48 06", "Programmautor \xAF Quillo \xAE"};

void appendTimes(TextLines& lines, std::size_t count, std::string_view line) {
  lines.insert(lines.end(), count, std::string(line));
}

}  // namespace

int roundedDosMajor(std::string_view version) {
  const NumberReading reading = readNumber(version);
  // Text that cannot be read as a number raises the reader's own error code, a number that does
  // not fit 16 bits an overflow; "6.22" passes both checks and gives 6.
  if (reading.errorCode != 0)
    raiseError(reading.errorCode, "system version " + std::string(version));
  const auto rounded = toInteger16(reading.value);
  if (!rounded) raiseError(kOverflow, "system version " + std::string(version));
  return *rounded;
}

TextLines defaultDataFile(int dosMajor) {
  const MenuLines menu = defaultMenu(dosMajor);
  TextLines lines;
  // Each kind of line is repeated for all menus before the next kind starts: the titles, then the
  // drives, directories and programs.
  for (const std::string* field : {&menu.titles, &menu.drives, &menu.directories, &menu.programs}) {
    appendTimes(lines, kMenuCount, *field);
  }
  lines.insert(lines.end(), kBootNames.begin(), kBootNames.end());
  lines.insert(lines.end(), kSettingLines.begin(), kSettingLines.end());
  for (auto field : addressFields) lines.push_back(kAuthor.*field);
  // The author's address has taken the first slot, hence one slot fewer here.
  appendTimes(lines, (kTableSlotCount - 1) * addressFields.size(), emptyMarker);
  appendTimes(lines, kTableSlotCount * 2, emptyMarker);
  appendTimes(lines, kTableSlotCount, emptyMarker);
  return lines;
}

TextLines endBat() {
  return {"@ECHO OFF", "CD\\", "CHKDSK/F", "DEFRAG C:/F", "CD\\", "CHKDSK/F", "CD\\", "DIR/W"};
}

TextLines xBat() {
  return {"@ECHO OFF", "C:", "KEYB GR,,", "CD\\"};
}

TextLines yBat() {
  return {"@ECHO OFF", "C:", "KEYB GR,,", "CD\\", "CD\\" + std::string(kInstallDir), "WIVORANK"};
}

}  // namespace wv
