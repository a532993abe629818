/*
 * Runs the interpreter's built-in commands line by line and checks what each leaves behind: German
 * messages on the screen, files in the host folders, environment, prompt and clock.
 * InterpreterTestBase gives every test its own machine, and output() clears the screen, runs one
 * line and returns the non-empty rows. Those rows are CP437 text, so \x81 is ü, \x84 is ä and \x94
 * is ö. Within a test the current directory, files and variables carry over from one line to the
 * next, so the order of lines matters. A command that asks for keys needs setScript() before it,
 * because a script that has run out powers the machine off.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "machine/dos_attributes.h"
#include "tests/machine/interpreter_fixture.h"
#include "tests/support/temp_folder.h"

namespace wv::testing {
namespace {

namespace fs = std::filesystem;

class InternalCommandsTest : public InterpreterTestBase {};

TEST_F(InternalCommandsTest, ChangesDirectoriesAndDrivesWithDosMessages) {
  struct Case {
    std::string line;
    std::vector<std::string> shown;
    std::string current;
  };
  // The cases build on each other, as each starts from the drive and directory the one before
  // left. "CD.." from C:\TKV65 gives C:\, and "c:" comes back to C:\TKV65 because each drive keeps
  // its own directory while another is current. "CD A:" only shows the directory of A and leaves
  // the current drive alone.
  const Case cases[] = {
      {"CD\\TKV65", {}, "C:\\TKV65"},
      {"cd", {"C:\\TKV65"}, "C:\\TKV65"},
      {"CD..", {}, "C:\\"},
      {"cd tkv65", {}, "C:\\TKV65"},
      {"CD \\NIRGENDS", {"Ung\x81ltiges Verzeichnis"}, "C:\\TKV65"},
      {"CD Q:\\", {"Ung\x81ltige Laufwerksangabe"}, "C:\\TKV65"},
      {"A:", {}, "A:\\"},
      {"Q:", {"Ung\x81ltige Laufwerksangabe"}, "A:\\"},
      {"c:", {}, "C:\\TKV65"},
      {"CD A:", {"A:\\"}, "C:\\TKV65"},
      {"CHDIR \\DOS", {}, "C:\\DOS"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(output(c.line), c.shown) << c.line;
    const Drives& drives = m.machine().drives();
    const char drive = drives.currentDrive();
    // The braces make a two-character string such as "C:". With parentheses the letter would be
    // taken as a count, giving 67 colons for 'C'.
    EXPECT_EQ((std::string{drive, ':'} + drives.currentDirectory(drive)), c.current) << c.line;
  }
}

TEST_F(InternalCommandsTest, MakesAndRemovesDirectories) {
  EXPECT_EQ(output("MD C:\\SPIELE"), std::vector<std::string>{});
  // The DOS name is upper case, but the folder made on the host is lower case.
  EXPECT_TRUE(fs::is_directory(m.root() / "drives/c/spiele"));
  EXPECT_EQ(output("MKDIR C:\\SPIELE"),
            std::vector<std::string>{"Verzeichnis kann nicht erstellt werden"});
  // A missing parent is refused with the same message as an existing directory; MD does not create
  // FEHLT on the way.
  EXPECT_EQ(output("MD C:\\FEHLT\\TIEF"),
            std::vector<std::string>{"Verzeichnis kann nicht erstellt werden"});

  m.write("C:\\SPIELE\\X.TXT", "x");
  const std::vector<std::string> refused = {"Ung\x81ltiger Pfad, kein Verzeichnis",
                                            "oder Verzeichnis nicht leer"};
  EXPECT_EQ(output("RD C:\\SPIELE"), refused);
  // The file goes away on the host side, so the directory is empty and the next refusal can only
  // come from its being the current one.
  fs::remove(m.root() / "drives/c/spiele/x.txt");
  m.run("CD \\SPIELE");
  EXPECT_EQ(output("RD C:\\SPIELE"),
            std::vector<std::string>{"Das aktuelle Verzeichnis kann nicht entfernt werden"});
  m.run("CD\\");
  // The name is relative, so it is found only because "CD\" has just made the root current.
  EXPECT_EQ(output("RMDIR SPIELE"), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(m.root() / "drives/c/spiele"));
  EXPECT_EQ(output("RD"), std::vector<std::string>{"Erforderlicher Parameter fehlt"});
}

TEST_F(InternalCommandsTest, DeletesByWildcardSkippingReadOnlyAndHiddenFiles) {
  m.run("CD\\TEMP");
  for (std::string_view name : {"A.TMP", "B.TMP", "C.TXT", "D.TMP", "E.TMP"}) {
    m.write(std::string("C:\\TEMP\\") + std::string(name), "data");
  }
  DosAttributes readOnly;
  readOnly.readOnly = true;
  ASSERT_TRUE(writeDosAttributes(m.hostPath("C:\\TEMP\\D.TMP"), readOnly));
  DosAttributes hidden;
  hidden.hidden = true;
  // A host file system may not keep the hidden attribute, so it is read back before anything is
  // expected of it. The && keeps the read from happening when the write has already failed.
  const bool hiddenKept = writeDosAttributes(m.hostPath("C:\\TEMP\\E.TMP"), hidden) &&
                          readDosAttributes(m.hostPath("C:\\TEMP\\E.TMP"))->hidden;

  // The one message belongs to the read-only D.TMP. It does not undo or prevent the deletion of
  // A.TMP and B.TMP, and a hidden E.TMP is passed over without a message of its own.
  EXPECT_EQ(output("DEL *.TMP"), std::vector<std::string>{"Zugriff verweigert"});
  EXPECT_FALSE(m.exists("C:\\TEMP\\A.TMP"));
  EXPECT_FALSE(m.exists("C:\\TEMP\\B.TMP"));
  EXPECT_TRUE(m.exists("C:\\TEMP\\C.TXT"));
  EXPECT_TRUE(m.exists("C:\\TEMP\\D.TMP"));
  if (hiddenKept) {
    EXPECT_TRUE(m.exists("C:\\TEMP\\E.TMP"));
  }
  EXPECT_EQ(output("ERASE C:\\TEMP\\NICHTDA.TXT"),
            std::vector<std::string>{"Datei nicht gefunden"});
  EXPECT_EQ(output("DEL c:\\temp\\c.txt"), std::vector<std::string>{});
  EXPECT_FALSE(m.exists("C:\\TEMP\\C.TXT"));
}

// Each case types its keys at the question and checks both the echoed answer and the fate of the
// files. In the third, the first Enter does nothing, x is refused, N is taken back by Backspace,
// and J with Enter deletes, so the row ends in "J".
TEST_F(InternalCommandsTest, DeleteAllAsksAndTakesJOrNWithEnter) {
  struct Case {
    std::string keys;
    std::string answer;  // as it stands after the question
    bool deleted;
  };
  // "x" is refused, Backspace takes a letter back, Enter counts only after J or N.
  const Case cases[] = {
      {"text j\nkey Enter\n", "j", true},
      {"text n\nkey Enter\n", "n", false},
      {"key Enter\ntext xN\nkey Backspace\ntext J\nkey Enter\n", "J", true},
      {"text J\nkey Backspace\ntext n\nkey Enter\n", "n", false},
  };
  for (const Case& c : cases) {
    // Both files are written again on each pass, since a case answered with J has deleted them.
    m.write("C:\\TKV65\\EINS.DAT", "1");
    m.write("C:\\TKV65\\ZWEI.DAT", "2");
    m.run("cd\\tkv65");
    m.setScript(c.keys);
    const std::vector<std::string> shown = output("del *.*");
    // Fewer than two rows would make the indexing below read past the end, so the test stops here.
    ASSERT_GE(shown.size(), 2u) << c.keys;
    EXPECT_EQ(shown[0], "Alle Dateien im Verzeichnis werden gel\x94scht!");
    EXPECT_EQ(shown[1], "Sind Sie sicher (J/N)?" + c.answer);
    EXPECT_EQ(m.exists("C:\\TKV65\\EINS.DAT"), !c.deleted) << c.keys;
    EXPECT_EQ(m.exists("C:\\TKV65\\ZWEI.DAT"), !c.deleted) << c.keys;
  }
}

// A directory name alone means all its files, so DEL asks here too. No key script is set, so a
// question put to the keyboard would power the machine off. The answer file lies in another
// directory and is not among the files deleted.
TEST_F(InternalCommandsTest, DeleteAllTakesItsAnswerFromRedirectedInput) {
  m.write("C:\\TEMP\\EINS.DAT", "1");
  m.write("C:\\TKV65\\JA.TXT", "j\r\n");
  m.run("DEL C:\\TEMP < C:\\TKV65\\JA.TXT");
  EXPECT_FALSE(m.exists("C:\\TEMP\\EINS.DAT"));
}

TEST_F(InternalCommandsTest, AttribSetsClearsAndListsAttributes) {
  m.write("C:\\DOS\\WIVORANK.ID", "geheim\r\n");
  m.run("attrib +h +s +r c:\\dos\\wivorank.id");
  const std::optional<DosAttributes> set = readDosAttributes(m.hostPath("C:\\DOS\\WIVORANK.ID"));
  ASSERT_TRUE(set);
  EXPECT_TRUE(set->readOnly);
  // Read-only is checked before this line, so it must hold even on a host where the rest of the
  // test is skipped.
  if (!set->hidden) GTEST_SKIP() << "the host file system keeps no extended attributes";
  EXPECT_TRUE(set->system);
  EXPECT_EQ(output("ATTRIB C:\\DOS\\WIVORANK.ID"),
            std::vector<std::string>{"     SHR     C:\\DOS\\WIVORANK.ID"});
  m.run("attrib -h -s -r c:\\dos\\wivorank.id");
  EXPECT_EQ(*readDosAttributes(m.hostPath("C:\\DOS\\WIVORANK.ID")), DosAttributes{});
  EXPECT_EQ(output("ATTRIB +X C:\\DOS\\WIVORANK.ID"),
            std::vector<std::string>{"Ung\x81ltiger Parameter - +X"});
  // The message repeats the pattern as given, with its path, when no file matches.
  EXPECT_EQ(output("ATTRIB -R C:\\DOS\\*.TMP"),
            std::vector<std::string>{"Datei nicht gefunden - C:\\DOS\\*.TMP"});
}

TEST_F(InternalCommandsTest, TypeWritesTheFileUpToCtrlZ) {
  // The byte \x1A is Ctrl-Z, the DOS end-of-file mark. The text after it stays in the file but
  // must not reach the screen.
  m.write("C:\\TKV65\\LIES.TXT", "erste Zeile\r\nzweite \x84\r\n\x1Anicht mehr");
  EXPECT_EQ(output("TYPE C:\\TKV65\\LIES.TXT"),
            (std::vector<std::string>{"erste Zeile", "zweite \x84"}));
  EXPECT_EQ(output("TYPE C:\\TKV65\\FEHLT.TXT"),
            std::vector<std::string>{"Ung\x81ltiger Dateiname oder Datei nicht gefunden"});
  EXPECT_EQ(output("TYPE C:\\TKV65"), std::vector<std::string>{"Zugriff verweigert"});
}

TEST_F(InternalCommandsTest, EchoWritesTextAndReportsItsState) {
  EXPECT_EQ(output("ECHO Hallo Welt"), std::vector<std::string>{"Hallo Welt"});
  EXPECT_EQ(output("ECHO"), std::vector<std::string>{"ECHO ist eingeschaltet"});
  m.clearScreen();
  m.run("ECHO.");
  // The blank row that "ECHO." writes is invisible to lines(), so the cursor's move from row 1 to
  // row 2 is the evidence for it.
  EXPECT_EQ(m.machine().video().cursorRow, 2);
  EXPECT_EQ(m.lines(), std::vector<std::string>{});
}

TEST_F(InternalCommandsTest, SetPathAndPromptKeepTheEnvironment) {
  m.run("SET TEMP=C:\\TEMP");
  m.run("set dircmd=/O/P");
  m.run("PATH C:\\TKV65;C:\\DOS");
  m.run("PROMPT Wivorank $P$G");
  // Variables are listed in the order they were set, after COMSPEC. Names become upper case, as
  // with dircmd, while values stay as typed.
  EXPECT_EQ(output("SET"),
            (std::vector<std::string>{"COMSPEC=C:\\COMMAND.COM", "TEMP=C:\\TEMP", "DIRCMD=/O/P",
                                      "PATH=C:\\TKV65;C:\\DOS", "PROMPT=Wivorank $P$G"}));
  EXPECT_EQ(output("PATH"), std::vector<std::string>{"PATH=C:\\TKV65;C:\\DOS"});
  m.run("CD\\TKV65");
  EXPECT_EQ(m.interpreter().promptText(), "Wivorank C:\\TKV65>");
  // $N is the drive letter, $G is ">" and $$ is a single dollar sign, which gives "C>$". PROMPT
  // without text then falls back to the directory form of $P$G.
  m.run("PROMPT $N$G$$");
  EXPECT_EQ(m.interpreter().promptText(), "C>$");
  m.run("PROMPT");
  EXPECT_EQ(m.interpreter().promptText(), "C:\\TKV65>");
  // A lone semicolon empties the search path, whereas PATH without an argument only shows it.
  m.run("PATH ;");
  EXPECT_EQ(output("PATH"), std::vector<std::string>{"Kein Pfad"});
  m.run("SET TEMP=");
  EXPECT_FALSE(m.interpreter().environment().get("TEMP"));
  EXPECT_EQ(output("SET KEINGLEICH"), std::vector<std::string>{"Syntaxfehler"});
}

TEST_F(InternalCommandsTest, VerShowsTheConfiguredVersionAndClsClears) {
  EXPECT_EQ(output("VER"), std::vector<std::string>{"MS-DOS Version 6.22"});
  m.run("CLS");
  EXPECT_EQ(m.lines(), std::vector<std::string>{});
  EXPECT_EQ(m.machine().video().cursorRow, 1);
  EXPECT_EQ(m.machine().video().cursorCol, 1);
}

TEST_F(InternalCommandsTest, DirListsInTheDosLayout) {
  m.run("CD\\TKV65");
  m.write("C:\\TKV65\\WIVORANK.INI", std::string(12345, 'x'));
  m.write("C:\\TKV65\\TKV65.BAT", "@ECHO OFF\r\n");
  fs::create_directory(m.root() / "drives/c/tkv65/daten");
  const std::vector<std::string> shown = output("DIR");
  // Three heading rows, five entries and two rows of totals; blank rows are already dropped by
  // output().
  ASSERT_EQ(shown.size(), 10u);
  EXPECT_EQ(shown[0], " Datentr\x84ger in Laufwerk C hat keine Bezeichnung");
  EXPECT_TRUE(shown[1].starts_with(" Datentr\x84gernummer: ")) << shown[1];
  EXPECT_EQ(shown[2], " Verzeichnis von C:\\TKV65");
  EXPECT_TRUE(shown[3].starts_with(".            <DIR>        ")) << shown[3];
  EXPECT_TRUE(shown[4].starts_with("..           <DIR>        ")) << shown[4];
  EXPECT_TRUE(shown[5].starts_with("DATEN        <DIR>        ")) << shown[5];
  EXPECT_TRUE(shown[6].starts_with("TKV65    BAT            11 ")) << shown[6];
  EXPECT_TRUE(shown[7].starts_with("WIVORANK INI        12.345 ")) << shown[7];
  // The count takes in ".", ".." and DATEN along with the two files. The bytes are 12345 + 11 =
  // 12356, as "@ECHO OFF" has 9 characters and CR LF adds 2.
  EXPECT_EQ(shown[8], "         5 Datei(en)         12.356 Bytes");
  EXPECT_TRUE(shown[9].ends_with(" Bytes frei")) << shown[9];

  const std::vector<std::string> wide = output("DIR/W");
  ASSERT_EQ(wide.size(), 6u);
  // Five columns of 16 characters fill the 80 of a row; the blanks after the last name are trimmed
  // by rows().
  EXPECT_EQ(wide[3],
            "[.]             [..]            [DATEN]         TKV65.BAT       WIVORANK.INI");
  EXPECT_EQ(output("DIR *.XYZ").back(), "Datei nicht gefunden");
  EXPECT_EQ(output("DIR /Q"), std::vector<std::string>{"Ung\x81ltiger Parameter - /Q"});
  EXPECT_EQ(output("DIR Q:"), std::vector<std::string>{"Ung\x81ltige Laufwerksangabe"});
  // A name without an extension also finds files that have one. Row 3 is the first entry after the
  // headings.
  const std::vector<std::string> one = output("DIR WIVORANK");
  EXPECT_TRUE(one[3].starts_with("WIVORANK INI")) << one[3];
}

TEST_F(InternalCommandsTest, DirPausesAfterEachScreenWithP) {
  m.run("CD\\TEMP");
  for (int i = 0; i < 40; ++i) m.write(fmt::format("C:\\TEMP\\F{:02}.TXT", i), "x");
  // The screen as it stands when DIR waits, then the key that lets it go on.
  const std::filesystem::path page = m.root() / "page.txt";
  // The script must be in place before DIR runs. It saves the screen to the page file at the first
  // wait, and Space then lets the listing go on to its end.
  m.setScript("screen " + page.string() + "\nkey Space\n");
  m.clearScreen();
  m.run("DIR /P");
  const std::string shown = readBytes(page);
  EXPECT_TRUE(shown.starts_with(" Datentr\u00e4ger in Laufwerk C")) << shown;
  // F00 to F17, 18 files, fit on the first screen; F18 must not show before the key is pressed.
  EXPECT_NE(shown.find("\nF17      TXT"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("F18"), std::string::npos) << shown;
  EXPECT_TRUE(shown.ends_with("\nWeiter mit beliebiger Taste . . .\n")) << shown;
  // The free space varies with the host, so only the last 11 characters, the length of " Bytes
  // frei", are compared.
  EXPECT_EQ(m.lines().back().substr(m.lines().back().size() - 11), " Bytes frei");

  m.run("SET DIRCMD=/P");
  m.setScript("");
  EXPECT_THROW(m.run("DIR"), PowerOff);  // it waits for a key the script does not have
}

TEST_F(InternalCommandsTest, DateAndTimeShowAndSetTheMachinesClock) {
  m.setScript("text 24.12.95\nkey Enter\n");
  EXPECT_EQ(output("DATE"), (std::vector<std::string>{"Aktuelles Datum: Di 31.01.1995",
                                                      "Neues Datum (TT.MM.JJ): 24.12.95"}));
  // A new date leaves the time of day at 08:05:09.
  EXPECT_EQ(m.machine().clock().now(), (DateTime{1995, 12, 24, 8, 5, 9}));
  // Enter alone answers the question that follows an invalid date and keeps the clock as it is.
  // February 2002 has 28 days, so the 30th is refused.
  m.setScript("key Enter\n");
  EXPECT_EQ(output("DATE 30.02.2002"),
            (std::vector<std::string>{"Ung\x81ltiges Datum", "Neues Datum (TT.MM.JJ):"}));
  EXPECT_EQ(output("date 15-6-2002"), std::vector<std::string>{});
  EXPECT_EQ(output("TIME 9"), std::vector<std::string>{});
  // A lone hour sets minutes and seconds to zero.
  EXPECT_EQ(m.machine().clock().now(), (DateTime{2002, 6, 15, 9, 0, 0}));
  m.setScript("text 12:15:30,55\nkey Enter\n");
  EXPECT_EQ(output("TIME 25:00"),
            (std::vector<std::string>{"Ung\x81ltige Zeitangabe", "Neue Uhrzeit: 12:15:30,55"}));
  EXPECT_EQ(m.machine().clock().now(), (DateTime{2002, 6, 15, 12, 15, 30}));
  // Setting the clock also stores its offset in the machine's settings, so a later start can pick
  // it up.
  EXPECT_DOUBLE_EQ(loadMachineSettings(m.root()).clockOffset, m.machine().clock().offset());
}

TEST_F(InternalCommandsTest, PauseWaitsForAKey) {
  m.setScript("text x\n");
  EXPECT_EQ(output("PAUSE"), std::vector<std::string>{"Weiter mit beliebiger Taste . . ."});
  // The key that ended the pause has been taken and cannot answer a later prompt.
  EXPECT_FALSE(m.machine().keyboard().waiting());
}

}  // namespace
}  // namespace wv::testing
