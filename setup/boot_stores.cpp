/*
 * Builds the text stores that hold the startup files of every boot configuration. Each store is
 * one list of lines: a notice, then named sections between begin and end markers, with the
 * original file first and the configurations 1 to 9 and 0 after it. Most sections are the user's
 * own file with additions, while configuration 0 is a complete standard file. The section and
 * marker functions define the names by which a section is found again.
 */
#include "setup/boot_stores.h"

#include <vector>

namespace wv {
namespace {

struct Section {
  std::string name;
  TextLines lines;
};

const std::string kNotice =
    "Keine \x8E"
    "nderungen an den mit *** gekennzeichneten Daten vornehmen !!!";
// %PATH% keeps the search path set earlier, so this line has to follow the user's own lines.
const std::string kShellPath = "PATH C:\\TKV65;%PATH%";
const std::string kDashes = "REM " + std::string(45, '-');
const std::string kRule = "REM " + std::string(45, '=');

// What the installation adds to the first two configurations.
const TextLines kInsertedRemarks = {"REM *** Eingef\x81gt von Wivorank V6.5 ***",
                                    "REM *** Der Pfad ist sehr wichtig f\x81r ordnungsgem\x84\xE1"
                                    "e Funktion ! ***"};
// Changes to the root first, so that the second CD works from whatever folder was current.
const TextLines kStartShell = {"CD\\", "CD\\TKV65", "WIVORANK"};

// The closing remark of the standard configurations; "yours" is "ihr" or "Ihr".
TextLines closingRemarks(std::string_view yours) {
  return {kRule, "REM  Die REM-Anweisungen k\x94nnen gel\x94scht werden,",
          "REM  wenn diese f\x81r " + std::string(yours) + " System ge\x84ndert wurden !", kRule};
}

// Keeps the order of the parts, which matters because startup lines run from top to bottom.
TextLines concatenated(std::initializer_list<TextLines> parts) {
  TextLines lines;
  for (const TextLines& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

// withWindows changes only the PATH line here.
TextLines standardAutoexec(bool withWindows) {
  const std::string path =
      withWindows ? "PATH C:\\DOS;C:\\WINDOWS;C:\\;C:\\TKV65" : "PATH C:\\DOS;C:\\;C:\\TKV65";
  return concatenated(
      {{"@ECHO OFF", "PROMPT Wivorank $P$G", path, "SET DIRCMD=/O/P", "SET TEMP=C:\\TEMP",
        "SET TMP=C:\\TEMP", kDashes, "REM Hier den Maus-Treiber einf\x81gen z.B.: LH MOUSE",
        kDashes, "C:\\DOS\\KEYB GR,437,C:\\DOS\\KEYBOARD.SYS", "C:\\DOS\\SMARTDRV.EXE /X 1024 512"},
       kStartShell,
       closingRemarks("ihr")});
}

TextLines standardConfig(bool withWindows) {
  TextLines lines = {"LASTDRIVE=G",
                     "DEVICE=C:\\DOS\\HIMEM.SYS",
                     "DEVICE=C:\\DOS\\EMM386.EXE NOEMS",
                     "DOS=HIGH",
                     "COUNTRY=049,437,C:\\DOS\\COUNTRY.SYS",
                     "FILES=30",
                     "BUFFERS=30,8",
                     "FCBS=4,0",
                     "SHELL=C:\\DOS\\COMMAND.COM C:\\DOS\\ /P/E:1024"};
  // Added before the closing remarks, so these stay at the end of the file.
  if (withWindows) lines.push_back("STACKS=9,256");
  return concatenated({lines, closingRemarks("Ihr")});
}

// An empty section still gets both markers, one directly after the other.
TextLines storeOf(const std::vector<Section>& sections) {
  TextLines lines = {kNotice};
  for (const Section& section : sections) {
    lines.push_back(beginMarker(section.name));
    lines.insert(lines.end(), section.lines.begin(), section.lines.end());
    lines.push_back(endMarker(section.name));
  }
  return lines;
}

}  // namespace

// The std::string is needed: adding a char to the bare literal would move the pointer and not
// append.
std::string bootSection(char key) {
  return std::string("BOOT") + key;
}

// The word BEG follows the name without a space: BOOT3 gives "*** BOOT3BEG ***".
std::string beginMarker(std::string_view section) {
  return "*** " + std::string(section) + "BEG ***";
}

std::string endMarker(std::string_view section) {
  return "*** " + std::string(section) + "END ***";
}

// Configuration 1 gets the remarks, the path and the shell's start; 2 the same without the start;
// 3 to 9 the path alone. The original section holds the file unchanged.
TextLines autoexecStore(const TextLines& autoexecBat, bool withWindows) {
  std::vector<Section> sections = {
      {std::string(kOriginalSection), autoexecBat},
      {bootSection('1'), concatenated({autoexecBat, kInsertedRemarks, {kShellPath}, kStartShell})},
      {bootSection('2'), concatenated({autoexecBat, kInsertedRemarks, {kShellPath}})}};
  // The digit characters are consecutive, so this loop adds seven sections.
  for (char key = '3'; key <= '9'; ++key) {
    sections.push_back({bootSection(key), concatenated({autoexecBat, {kShellPath}})});
  }
  // Key 0 comes last, as it does on the boot menu, and takes nothing from the user's file.
  sections.push_back({bootSection('0'), standardAutoexec(withWindows)});
  return storeOf(sections);
}

// Makes the same eleven sections as autoexecStore, so each key has a part in both stores.
// Configurations 1 to 9 start as plain copies of the user's file.
TextLines configStore(const TextLines& configSys, bool withWindows) {
  std::vector<Section> sections = {{std::string(kOriginalSection), configSys}};
  for (char key = '1'; key <= '9'; ++key) sections.push_back({bootSection(key), configSys});
  sections.push_back({bootSection('0'), standardConfig(withWindows)});
  return storeOf(sections);
}

}  // namespace wv
