#include "setup/boot_stores.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/setup/dos_text.h"

namespace wv {
namespace {

using testing::dosText;

// The machine's start-up files of these tests; the last line of AUTOEXEC.BAT has no line end.
const std::string kAutoexecBytes = "@ECHO OFF\r\nPATH C:\\DOS";
const std::string kConfigBytes = "FILES=30\r\nBUFFERS=20\r\n";

const char* const kAutoexecStoreWithoutWindows =
    R"(Keine Änderungen an den mit *** gekennzeichneten Daten vornehmen !!!
*** OriginalBEG ***
@ECHO OFF
PATH C:\DOS
*** OriginalEND ***
*** BOOT1BEG ***
@ECHO OFF
PATH C:\DOS
REM *** Eingefügt von Wivorank V6.5 ***
REM *** Der Pfad ist sehr wichtig für ordnungsgemäße Funktion ! ***
PATH C:\TKV65;%PATH%
CD\
CD\TKV65
WIVORANK
*** BOOT1END ***
*** BOOT2BEG ***
@ECHO OFF
PATH C:\DOS
REM *** Eingefügt von Wivorank V6.5 ***
REM *** Der Pfad ist sehr wichtig für ordnungsgemäße Funktion ! ***
PATH C:\TKV65;%PATH%
*** BOOT2END ***
*** BOOT3BEG ***
@ECHO OFF
PATH C:\DOS
PATH C:\TKV65;%PATH%
*** BOOT3END ***
*** BOOT4BEG ***
@ECHO OFF
PATH C:\DOS
PATH C:\TKV65;%PATH%
*** BOOT4END ***
*** BOOT5BEG ***
@ECHO OFF
PATH C:\DOS
PATH C:\TKV65;%PATH%
*** BOOT5END ***
*** BOOT6BEG ***
@ECHO OFF
PATH C:\DOS
PATH C:\TKV65;%PATH%
*** BOOT6END ***
*** BOOT7BEG ***
@ECHO OFF
PATH C:\DOS
PATH C:\TKV65;%PATH%
*** BOOT7END ***
*** BOOT8BEG ***
@ECHO OFF
PATH C:\DOS
PATH C:\TKV65;%PATH%
*** BOOT8END ***
*** BOOT9BEG ***
@ECHO OFF
PATH C:\DOS
PATH C:\TKV65;%PATH%
*** BOOT9END ***
*** BOOT0BEG ***
@ECHO OFF
PROMPT Wivorank $P$G
PATH C:\DOS;C:\;C:\TKV65
SET DIRCMD=/O/P
SET TEMP=C:\TEMP
SET TMP=C:\TEMP
REM ---------------------------------------------
REM Hier den Maus-Treiber einfügen z.B.: LH MOUSE
REM ---------------------------------------------
C:\DOS\KEYB GR,437,C:\DOS\KEYBOARD.SYS
C:\DOS\SMARTDRV.EXE /X 1024 512
CD\
CD\TKV65
WIVORANK
REM =============================================
REM  Die REM-Anweisungen können gelöscht werden,
REM  wenn diese für ihr System geändert wurden !
REM =============================================
*** BOOT0END ***
)";

const char* const kConfigStoreWithoutWindows =
    R"(Keine Änderungen an den mit *** gekennzeichneten Daten vornehmen !!!
*** OriginalBEG ***
FILES=30
BUFFERS=20
*** OriginalEND ***
*** BOOT1BEG ***
FILES=30
BUFFERS=20
*** BOOT1END ***
*** BOOT2BEG ***
FILES=30
BUFFERS=20
*** BOOT2END ***
*** BOOT3BEG ***
FILES=30
BUFFERS=20
*** BOOT3END ***
*** BOOT4BEG ***
FILES=30
BUFFERS=20
*** BOOT4END ***
*** BOOT5BEG ***
FILES=30
BUFFERS=20
*** BOOT5END ***
*** BOOT6BEG ***
FILES=30
BUFFERS=20
*** BOOT6END ***
*** BOOT7BEG ***
FILES=30
BUFFERS=20
*** BOOT7END ***
*** BOOT8BEG ***
FILES=30
BUFFERS=20
*** BOOT8END ***
*** BOOT9BEG ***
FILES=30
BUFFERS=20
*** BOOT9END ***
*** BOOT0BEG ***
LASTDRIVE=G
DEVICE=C:\DOS\HIMEM.SYS
DEVICE=C:\DOS\EMM386.EXE NOEMS
DOS=HIGH
COUNTRY=049,437,C:\DOS\COUNTRY.SYS
FILES=30
BUFFERS=30,8
FCBS=4,0
SHELL=C:\DOS\COMMAND.COM C:\DOS\ /P/E:1024
REM =============================================
REM  Die REM-Anweisungen können gelöscht werden,
REM  wenn diese für Ihr System geändert wurden !
REM =============================================
*** BOOT0END ***
)";

std::string replaced(std::string text, std::string_view from, std::string_view to) {
  const auto at = text.find(from);
  if (at == std::string::npos) throw std::invalid_argument("nothing to replace");
  return text.replace(at, from.size(), to);
}

std::string autoexecStoreBytes(std::string_view autoexecBat, bool withWindows) {
  return joinTextLines(autoexecStore(splitTextLines(autoexecBat), withWindows));
}

std::string configStoreBytes(std::string_view configSys, bool withWindows) {
  return joinTextLines(configStore(splitTextLines(configSys), withWindows));
}

TEST(BootStores, WithoutWindowsMatchTheGoldenStores) {
  EXPECT_EQ(autoexecStoreBytes(kAutoexecBytes, false), dosText(kAutoexecStoreWithoutWindows));
  EXPECT_EQ(configStoreBytes(kConfigBytes, false), dosText(kConfigStoreWithoutWindows));
}

TEST(BootStores, WithWindowsTheStandardConfigurationHasWindowsOnThePathAndMoreStacks) {
  EXPECT_EQ(autoexecStoreBytes(kAutoexecBytes, true),
            dosText(replaced(kAutoexecStoreWithoutWindows, "PATH C:\\DOS;C:\\;C:\\TKV65",
                             "PATH C:\\DOS;C:\\WINDOWS;C:\\;C:\\TKV65")));
  EXPECT_EQ(
      configStoreBytes(kConfigBytes, true),
      dosText(replaced(kConfigStoreWithoutWindows, "/P/E:1024\n", "/P/E:1024\nSTACKS=9,256\n")));
}

TEST(BootStores, ALastLineWithoutLineEndGetsOneInEveryCopy) {
  const std::string store = autoexecStoreBytes("ECHO EINS\r\nECHO ZWEI", false);
  std::size_t copies = 0;
  for (std::size_t at = store.find("ECHO ZWEI"); at != std::string::npos;
       at = store.find("ECHO ZWEI", at + 1)) {
    EXPECT_EQ(store.substr(at, 11), "ECHO ZWEI\r\n");
    ++copies;
  }
  EXPECT_EQ(copies, 10u);  // Original and BOOT1 to BOOT9
}

std::string withoutAll(std::string text, std::string_view part) {
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
    text.erase(at, part.size());
  }
  return text;
}

// With no line to copy, every section is still there, each with only its added lines: the
// golden stores without the ten copies of the start-up file.
TEST(BootStores, EmptyStartupFilesKeepAllElevenSections) {
  const std::string autoexec = autoexecStoreBytes("", false);
  const std::string config = configStoreBytes("", false);
  EXPECT_EQ(autoexec,
            dosText(withoutAll(kAutoexecStoreWithoutWindows, "@ECHO OFF\nPATH C:\\DOS\n")));
  EXPECT_EQ(config, dosText(withoutAll(kConfigStoreWithoutWindows, "FILES=30\nBUFFERS=20\n")));
  EXPECT_NE(
      config.find(
          "*** OriginalBEG ***\r\n*** OriginalEND ***\r\n*** BOOT1BEG ***\r\n*** BOOT1END ***"),
      std::string::npos);
}

TEST(BootStores, MarkersAndSectionNames) {
  EXPECT_EQ(bootSection('0'), "BOOT0");
  EXPECT_EQ(beginMarker(bootSection('5')), "*** BOOT5BEG ***");
  EXPECT_EQ(endMarker(kOriginalSection), "*** OriginalEND ***");
}

}  // namespace
}  // namespace wv
