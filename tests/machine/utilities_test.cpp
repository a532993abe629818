/*
 * Runs the machine's DOS utilities as command lines and checks what they leave behind: the lines
 * shown, the files on the emulated drive C, or state such as keyboard flags and key repeats.
 * Scripts and programs are put on the drive first, then started by the interpreter, so
 * redirection, name lookup and the running of COM files are covered along the way. Two of the
 * tests have DEBUG assemble a program from a redirected script. Expected German texts are in code
 * page 437, hence the byte escapes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "machine/bios_memory.h"
#include "machine/dos_attributes.h"
#include "tests/machine/interpreter_fixture.h"

namespace wv::testing {
namespace {

namespace fs = std::filesystem;

// The NumLock script as the shell writes it, with the value for AL and the program's name.
std::string numLockScript(std::string_view value, std::string_view program) {
  const std::string lines[] = {"A",
                               "MOV AX,0040",
                               "MOV DS,AX",
                               "MOV AL," + std::string(value),
                               "MOV [0017],AL",
                               "RET",
                               "",
                               "RCX",
                               "000E",
                               "N" + std::string(program),
                               "W",
                               "Q"};
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class UtilitiesTest : public InterpreterTestBase {};

TEST_F(UtilitiesTest, NumLockScriptsSetTheFlagByteAsTheShellRunsThem) {
  struct Case {
    std::string_view value, script, program, command;
    std::uint8_t flags;
  };
  const Case cases[] = {{"20", "NUMION.TXT", "NUMION.COM", "numion", 0x20},
                        {"00", "NUMIOFF.TXT", "NUMIOFF.COM", "numioff", 0x00}};
  // The scripts and the N command use bare names, so the current directory decides where they are
  // found and written.
  m.run("CD\\TKV65");
  for (const Case& c : cases) {
    // Two other flags are set beforehand. The program stores a whole byte, so they must be gone
    // afterwards, and the 00 case can be told from a program that did nothing.
    m.machine().memory().write(Memory::kKeyboardFlags, Memory::kCapsLock | Memory::kInsert);
    m.write("C:\\TKV65\\" + std::string(c.script), numLockScript(c.value, c.program));
    m.clearScreen();
    m.run("DEBUG <" + std::string(c.script) + " >NUL");
    // Output went to NUL and the screen was just cleared, so a single visible line would mean that
    // redirection leaks.
    EXPECT_EQ(m.lines(), std::vector<std::string>{}) << c.script;
    const std::string image = m.read("C:\\TKV65\\" + std::string(c.program));
    // The length is given because the zero bytes would otherwise end the string early. Index 6 is
    // the operand of MOV AL, after three bytes for MOV AX, two for MOV DS and the opcode B0.
    std::string expected("\xB8\x40\x00\x8E\xD8\xB0\x20\xA2\x17\x00\xC3\x00\x00\x00", 14);
    expected[6] = char(c.flags);
    EXPECT_EQ(image, expected) << c.program;
    m.run(std::string(c.command));
    // With DS at 0040, offset 0017 is linear address 417 hex, the BIOS keyboard flag byte.
    EXPECT_EQ(m.machine().memory().keyboardFlags(), c.flags) << c.command;
    EXPECT_TRUE(m.exists("C:\\TKV65\\" + std::string(c.script)));
    EXPECT_TRUE(m.exists("C:\\TKV65\\" + std::string(c.program)));
  }
  EXPECT_TRUE(fs::exists(m.root() / "drives/c/tkv65/numion.com")) << "new files are lower case";
}

TEST_F(UtilitiesTest, DebugShowsItsDialogueAndReportsWhatItCannotAssemble) {
  // MOV AX,BX is beyond this assembler, and 1FF does not fit the byte register CL. The script goes
  // on after both to show that an error does not end assembling.
  m.write("C:\\TKV65\\S.TXT",
          "a 100\r\nmov ax, 1234\r\nMOV AX,BX\r\nmov cl,1FF\r\nret\r\n\r\nr "
          "cx\r\n4\r\nnC:\\TEMP\\T.COM\r\n"
          "w\r\nx\r\nq\r\n");
  m.run("CD\\TKV65");
  const std::vector<std::string> shown = output("DEBUG < S.TXT");
  // Redirected input is echoed behind its prompt. The first MOV takes three bytes, from 0100 to
  // 0103; the rejected lines emit nothing, so 0103 is offered until ret moves it on to 0104. The
  // caret stands below the first character of the faulty input.
  const std::vector<std::string> expected = {"-a 100",
                                             "1000:0100 mov ax, 1234",
                                             "1000:0103 MOV AX,BX",
                                             "          ^ Fehler",
                                             "1000:0103 mov cl,1FF",
                                             "          ^ Fehler",
                                             "1000:0103 ret",
                                             "1000:0104",
                                             "-r cx",
                                             "CX 0000",
                                             ":4",
                                             "-nC:\\TEMP\\T.COM",
                                             "-w",
                                             "Schreibe 00004 Bytes",
                                             "-x",
                                             " ^ Fehler",
                                             "-q"};
  EXPECT_EQ(shown, expected);
  // The word 1234 is stored low byte first, and four bytes are written because CX was set to 4.
  EXPECT_EQ(m.read("C:\\TEMP\\T.COM"), std::string("\xB8\x34\x12\xC3", 4));
}

TEST_F(UtilitiesTest, DebugReadsTheKeyboardWhenNotRedirected) {
  // The Enter without text ends assembling, so the q after it reaches the command prompt.
  m.setScript("text a\nkey Enter\ntext ret\nkey Enter\nkey Enter\ntext q\nkey Enter\n");
  const std::vector<std::string> shown = output("DEBUG");
  EXPECT_EQ(shown, (std::vector<std::string>{"-a", "1000:0100 ret", "1000:0101", "-q"}));
}

TEST_F(UtilitiesTest, ComProgramsOutsideTheInstructionSetStopWithAMessage) {
  struct Case {
    std::string image;
    std::string message;
  };
  const Case cases[] = {
      {std::string("\xB0\x20\x90\xC3", 4),
       "Befehl 90 bei 1000:0102 wird nicht ausgef\x81hrt - Programm abgebrochen"},
      {std::string("\x8E\x06\x17\x00", 4),
       "Befehl 8E bei 1000:0100 wird nicht ausgef\x81hrt - Programm abgebrochen"},
      // MOV SP,0106 and RET, which returns to its own start for ever.
      {std::string("\xBC\x06\x01\xC3\x90\x90\x00\x01", 8),
       "Programm beendet sich nicht und wurde abgebrochen"},
      {std::string(0xFF01, '\xC3'), "Programm zu gro\xE1 f\x81r den Speicher"},
  };
  for (const Case& c : cases) {
    m.write("C:\\TEMP\\P.COM", c.image);
    EXPECT_EQ(output("C:\\TEMP\\P"), std::vector<std::string>{c.message});
    // After each abort the interpreter must still carry out the next command.
    EXPECT_EQ(output("ECHO weiter"), std::vector<std::string>{"weiter"});
  }
}

TEST_F(UtilitiesTest, ModeSetsTheKeyRepeatOrExplainsWhatIsWrong) {
  EXPECT_EQ(output("mode con rate=1 delay=4"), std::vector<std::string>{});
  EXPECT_EQ(output("MODE CON RATE=32 DELAY=1"), std::vector<std::string>{});
  // Both accepted calls reach the display as pairs of rate and delay, and 32 is taken while 33
  // below is refused.
  EXPECT_EQ(m.display().keyRepeats, (std::vector<std::pair<int, int>>{{1, 4}, {32, 1}}));
  EXPECT_EQ(output("MODE CON RATE=33 DELAY=1"),
            std::vector<std::string>{"Ung\x81ltiger Parameter - RATE=33"});
  EXPECT_EQ(output("MODE CON RATE=5"),
            std::vector<std::string>{
                "Wiederholrate und Verz\x94gerung m\x81ssen zusammen angegeben werden"});
  EXPECT_EQ(output("MODE LPT1"), std::vector<std::string>{"Ung\x81ltiger Parameter - LPT1"});
  // The three refused commands must not have changed the key repeat.
  EXPECT_EQ(m.display().keyRepeats.size(), 2u);
  const std::vector<std::string> status = output("MODE CON");
  EXPECT_EQ(status.back(), "Zeilen=25");
}

TEST_F(UtilitiesTest, CacheKeyboardAndDefragAnswerAsOnAPlainDosMachine) {
  // The switches follow the name without a space, so the command name has to end at the slash.
  EXPECT_EQ(output("smartdrv/c/q"), std::vector<std::string>{});
  EXPECT_EQ(output("C:\\DOS\\SMARTDRV.EXE /X 1024 512"), std::vector<std::string>{});
  EXPECT_EQ(
      output("SMARTDRV"),
      std::vector<std::string>{"Alle Daten des Cache wurden auf die Datentr\x84ger geschrieben."});
  EXPECT_EQ(output("KEYB GR,,"), std::vector<std::string>{});
  // The layout named here is the one set by the call before it.
  EXPECT_EQ(output("keyb"),
            std::vector<std::string>{"Aktueller Tastaturcode: GR  Zeichensatztabelle: 437"});
  // DEFRAG is expected to be unknown to the shell, with the usual message for a bad command.
  EXPECT_EQ(output("DEFRAG C:/F"),
            std::vector<std::string>{"Befehl oder Dateiname nicht gefunden"});
}

TEST_F(UtilitiesTest, MemReportsTheMemoryInTheDosLayout) {
  const std::vector<std::string> shown = output("MEM/P");
  // The size is asserted first because the rows below are read by index.
  ASSERT_GE(shown.size(), 12u);
  EXPECT_EQ(shown[0], "Speicherart            Gesamt  =  Belegt  +       Frei");
  EXPECT_EQ(shown[2], "Konventioneller             640K        64K       576K");
  EXPECT_TRUE(shown[5].starts_with("Erweiterter (XMS)")) << shown[5];
  EXPECT_EQ(shown[8], "Insgesamt unter 1 MB        640K        64K       576K");
  // 640K less 64K leaves 576K, and 576 times 1024 gives the 589.824 bytes of the next row.
  EXPECT_EQ(shown[9], "Gr\x94\xE1tes ausf\x81hrbares Programm          576K  (589.824 Bytes)");
  EXPECT_EQ(output("MEM /X"), std::vector<std::string>{"Ung\x81ltiger Parameter - /X"});
}

TEST_F(UtilitiesTest, ChkdskCountsTheDrivesDirectoriesAndFiles) {
  m.write("C:\\TKV65\\WIVORANK.INI", "x");
  m.write("C:\\DOS\\WIVORANK.ID", "geheim");
  fs::create_directory(m.root() / "drives/c/tkv65/sub");
  DosAttributes hidden;
  hidden.hidden = true;
  hidden.system = true;
  // If the attributes cannot be stored, the file counts as an ordinary one, and the expected
  // numbers shift from 3 and 1 to 4 and 0. The result is dereferenced only after a successful
  // write.
  const bool attributesKept = writeDosAttributes(m.hostPath("C:\\DOS\\WIVORANK.ID"), hidden) &&
                              readDosAttributes(m.hostPath("C:\\DOS\\WIVORANK.ID"))->hidden;
  const std::vector<std::string> shown = output("CHKDSK/F");
  ASSERT_EQ(shown.size(), 12u);
  EXPECT_EQ(shown[0], "Datentr\x84ger in Laufwerk C hat keine Bezeichnung");
  // Rows are matched by their end, so the byte counts in front stay open. No match gives an empty
  // string, which is why the checks compare against that.
  const auto line = [&](std::string_view end) {
    const auto found = std::find_if(shown.begin(), shown.end(),
                                    [&](const std::string& row) { return row.ends_with(end); });
    return found == shown.end() ? std::string() : *found;
  };
  EXPECT_NE(line(" Bytes in 4 Verzeichnissen"), "");
  EXPECT_NE(line(attributesKept ? " Bytes in 3 Benutzerdateien" : " Bytes in 4 Benutzerdateien"),
            "");
  EXPECT_NE(
      line(attributesKept ? " Bytes in 1 versteckten Dateien" : " Bytes in 0 versteckten Dateien"),
      "");
  // 655.360 is 640 times 1024; the leading spaces in the text also hold the right alignment.
  EXPECT_NE(line("        655.360 Bytes Gesamtspeicher"), "");
  EXPECT_NE(line("        589.824 Bytes frei"), "");
  EXPECT_EQ(output("CHKDSK Q:"), std::vector<std::string>{"Ung\x81ltige Laufwerksangabe"});
}

}  // namespace
}  // namespace wv::testing
