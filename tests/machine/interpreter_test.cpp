/*
 * Exercises the interpreter around its commands: batch files, redirection and pipes, host
 * programs, registered programs, and the boot and direct-start loops. Tests put files on a fresh
 * machine, run a line or start the machine, then look at the screen, the files or what a
 * registered lambda recorded. The outcome such a lambda returns decides what happens next: exit,
 * run another line, or reboot. Where a prompt is reached, the key script must be set first, and
 * its end powers the machine off.
 */
#include "machine/command_interpreter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>

#include "machine/host_process.h"
#include "tests/machine/interpreter_fixture.h"

namespace wv::testing {
namespace {

namespace fs = std::filesystem;

class InterpreterTest : public InterpreterTestBase {};

// Counts the process's open descriptors through Linux's /proc. The directory iterator holds one
// open itself, so the number is meaningful only in comparison with another from this function.
std::size_t openDescriptors() {
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++count;
  }
  return count;
}

TEST_F(InterpreterTest, BatchLinesAreEchoedWithThePromptUntilEchoIsOff) {
  // A line shows with the prompt before it runs unless it starts with "@" or echo is off. "ECHO
  // OFF" is therefore still shown itself, while the empty line leaves nothing.
  m.write("C:\\TEST.BAT", "ECHO eins\r\nREM nichts\r\n@ECHO zwei\r\n\r\nECHO OFF\r\nECHO drei\r\n");
  // The root must be current, both for TEST to be found and for the prompt to read "C:\>".
  m.run("CD\\");
  EXPECT_EQ(output("TEST"), (std::vector<std::string>{"C:\\>ECHO eins", "eins", "C:\\>REM nichts",
                                                      "zwei", "C:\\>ECHO OFF", "drei"}));
  EXPECT_TRUE(m.interpreter().echo()) << "a command of its own ends with the echo it began with";
}

// Naming B alone hands over to it for good, so "a2" never shows. With CALL the interpreter comes
// back to the line after, so "c2" does.
TEST_F(InterpreterTest, BatchWithoutCallEndsThereCallReturns) {
  m.write("C:\\B.BAT", "@ECHO b1\r\n");
  m.write("C:\\A.BAT", "@ECHO OFF\r\nECHO a1\r\nB\r\nECHO a2\r\n");
  m.write("C:\\C.BAT", "@ECHO OFF\r\nECHO c1\r\nCALL B\r\nECHO c2\r\n");
  m.run("CD\\");
  EXPECT_EQ(output("A"), (std::vector<std::string>{"a1", "b1"}));
  EXPECT_EQ(output("C.BAT"), (std::vector<std::string>{"c1", "b1", "c2"}));
}

TEST_F(InterpreterTest, BatchLinesExpandVariablesAndArguments) {
  m.run("SET X=wert");
  // %X% becomes "wert", %% a single percent sign, and the unset %FEHLT% nothing, which leaves just
  // its full stop. %0 is the name as typed, hence lower-case "args". After SHIFT, %1 is what %2
  // was, "zwei".
  m.write("C:\\ARGS.BAT", "@ECHO %X% %1 %2 %% %FEHLT%. %0\r\n@SHIFT\r\n@ECHO %1\r\n");
  m.run("CD\\");
  EXPECT_EQ(output("args eins zwei"),
            (std::vector<std::string>{"wert eins zwei % . args", "zwei"}));
  EXPECT_EQ(output("ECHO %X%"), std::vector<std::string>{"%X%"}) << "only batch lines expand";
}

TEST_F(InterpreterTest, UnknownCommandIsReportedAndTheBatchGoesOn) {
  // A name not found anywhere and a path into a missing directory give the same message, and
  // neither ends the batch.
  m.write("C:\\T.BAT", "@ECHO OFF\r\nGIBTESNICHT /X\r\nC:\\NIRGENDS\\PROG\r\nECHO weiter\r\n");
  EXPECT_EQ(output("C:\\T"),
            (std::vector<std::string>{"Befehl oder Dateiname nicht gefunden",
                                      "Befehl oder Dateiname nicht gefunden", "weiter"}));
}

TEST_F(InterpreterTest, BatchWithInvalidBytesStopsWithAMessage) {
  // Lines are checked as they are reached: the first still runs, the control bytes stop the batch
  // at the second, and the third never runs.
  m.write("C:\\KAPUTT.BAT", "@ECHO vorher\r\nECHO \x01\x02\x03\r\nECHO nachher\r\n");
  const std::vector<std::string> shown = output("C:\\KAPUTT");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "vorher");
  EXPECT_EQ(shown[1],
            "Ung\x81ltige Zeichen in Zeile 2 von C:\\KAPUTT.BAT: Stapelverarbeitung abgebrochen");
}

TEST_F(InterpreterTest, GotoAndIfSteerABatch) {
  // C:\CONFIG.SYS comes from the setup of a fresh root, so the jump to "da" skips "fehlt". A jump
  // to a label that does not exist reports it and ends the batch.
  m.write("C:\\T.BAT",
          "@ECHO OFF\r\nIF EXIST C:\\CONFIG.SYS GOTO da\r\nECHO fehlt\r\n:da\r\n"
          "IF NOT EXIST C:\\NICHT.DA ECHO nicht da\r\nIF \"%1\"==\"x\" ECHO gleich\r\n"
          "GOTO weg\r\n");
  EXPECT_EQ(output("C:\\T x"),
            (std::vector<std::string>{"nicht da", "gleich", "Marke nicht gefunden"}));
}

TEST_F(InterpreterTest, RedirectionWritesAppendsReadsAndDiscards) {
  // The blank before ">" belongs to the text, as in DOS.
  m.run("ECHO hallo > C:\\TEMP\\A.TXT");
  EXPECT_EQ(m.read("C:\\TEMP\\A.TXT"), "hallo \r\n");
  m.run("ECHO welt>>C:\\TEMP\\A.TXT");
  EXPECT_EQ(m.read("C:\\TEMP\\A.TXT"), "hallo \r\nwelt\r\n");
  // Appending to a file that does not exist creates it.
  m.run("ECHO neu>>C:\\TEMP\\B.TXT");
  EXPECT_EQ(m.read("C:\\TEMP\\B.TXT"), "neu\r\n");
  EXPECT_EQ(output("TYPE C:\\TEMP\\A.TXT > NUL"), std::vector<std::string>{});
  // A device name counts as the device even with a drive and directory before it, so no file
  // called NUL or CON may appear in the root.
  EXPECT_EQ(output("TYPE C:\\TEMP\\A.TXT >C:\\NUL"), std::vector<std::string>{});
  // The file holds "hallo " with its blank, but rows() trims row ends.
  EXPECT_EQ(output("TYPE C:\\TEMP\\A.TXT > CON"), (std::vector<std::string>{"hallo", "welt"}));
  EXPECT_FALSE(m.exists("C:\\NUL"));
  EXPECT_FALSE(m.exists("C:\\CON"));

  // A drive that does not exist and a target that is a directory fail alike, and the text of ECHO
  // does not land on the screen instead.
  EXPECT_EQ(output("ECHO x > Q:\\X.TXT"),
            std::vector<std::string>{"Datei kann nicht erstellt werden"});
  EXPECT_EQ(output("ECHO x > C:\\TEMP"),
            std::vector<std::string>{"Datei kann nicht erstellt werden"});
  // The missing input file is reported first; whether DEBUG exists is not even mentioned.
  EXPECT_EQ(output("DEBUG < C:\\FEHLT.TXT"), std::vector<std::string>{"Datei nicht gefunden"});
  EXPECT_EQ(output("ECHO x >"), std::vector<std::string>{"Syntaxfehler"});
}

TEST_F(InterpreterTest, RedirectionToPrnPrintsOnLpt1) {
  const fs::path printout = m.root() / "lpt1.prn";
  m.machine().settings().printer = "file:" + printout.string();
  // The literal is split after \xE1 because a hex escape takes in every hex digit that follows,
  // and "e" is one.
  m.write("C:\\TEMP\\BRIEF.TXT",
          "Sehr geehrte Dame\r\nGr\x81\xE1"
          "e\r\n");
  m.run("TYPE C:\\TEMP\\BRIEF.TXT > PRN");
  // PRN and LPT1 lead to the same printer, and the second job is added after the first. The bytes
  // arrive as CP437, unconverted.
  m.run("ECHO Ende>LPT1");
  EXPECT_EQ(readBytes(printout),
            "Sehr geehrte Dame\r\nGr\x81\xE1"
            "e\r\nEnde\r\n");
  EXPECT_FALSE(m.exists("C:\\PRN"));
  // Nothing has been created under this name, so opening the printer fails and the error names PRN
  // as the command line did.
  m.machine().settings().printer = "device:" + (m.root() / "kein-drucker").string();
  EXPECT_EQ(output("ECHO x > PRN"),
            std::vector<std::string>{"Schreibfehler beim Schreiben auf Ger\x84t PRN"});
}

TEST_F(InterpreterTest, ErrorlevelIsTheHostProgramsExitStatus) {
  if (!findOnHostPath("false") || !findOnHostPath("true"))
    GTEST_SKIP() << "false and true are needed";
  // IF ERRORLEVEL 1 holds for a status of 1 or more. "false" ends with 1 and "true" with 0, so the
  // second test needs NOT.
  m.write("C:\\E.BAT",
          "@ECHO OFF\r\nfalse\r\nIF ERRORLEVEL 1 ECHO eins\r\ntrue\r\nIF NOT ERRORLEVEL 1 ECHO "
          "null\r\n");
  EXPECT_EQ(output("C:\\E"), (std::vector<std::string>{"eins", "null"}));
}

TEST_F(InterpreterTest, PipeFeedsTheNextCommand) {
  m.write("C:\\TEMP\\EINS.DAT", "1");
  m.clearScreen();
  // The piped "j" takes the place of typed keys at the delete question, and it is echoed there
  // just as a key would be.
  m.run("ECHO j | DEL C:\\TEMP\\*.*");
  EXPECT_FALSE(m.exists("C:\\TEMP\\EINS.DAT"));
  EXPECT_TRUE(m.screenShows("Sind Sie sicher (J/N)?j"));
}

TEST_F(InterpreterTest, HostProgramsGetAnArgumentVectorAndNoShell) {
  if (!findOnHostPath("printf") || !findOnHostPath("cat") || !findOnHostPath("pwd")) {
    GTEST_SKIP() << "printf, cat and pwd are needed on the host";
  }
  // The line splits at blanks only: printf gets its format, "x;echo" and "$HOME&&false" as plain
  // arguments. A shell would have expanded $HOME and run further commands. The \\n reaches printf
  // as a backslash and n, and printf makes the newline.
  m.run("printf %s-%s\\n x;echo $HOME&&false > C:\\TEMP\\OUT.TXT");
  EXPECT_EQ(m.read("C:\\TEMP\\OUT.TXT"), "x;echo-$HOME&&false\n");
  // The console is handed over once for the program and taken back once after it.
  EXPECT_EQ(m.display().releases, 1);
  EXPECT_EQ(m.display().reclaims, 1);

  m.write("C:\\TEMP\\IN.TXT", "Zeile \x84\r\n");
  m.run("cat < C:\\TEMP\\IN.TXT > C:\\TEMP\\KOPIE.TXT");
  EXPECT_EQ(m.read("C:\\TEMP\\KOPIE.TXT"), "Zeile \x84\r\n");

  m.run("CD\\TKV65");
  m.run("PWD > C:\\TEMP\\PWD.TXT");
  // pwd ends its output with a newline, which is cut off. The expected path is made canonical
  // because a temporary folder may lie behind a symbolic link.
  EXPECT_EQ(fs::path(m.read("C:\\TEMP\\PWD.TXT").substr(0, m.read("C:\\TEMP\\PWD.TXT").size() - 1)),
            fs::canonical(m.hostPath("C:\\TKV65")));
}

TEST_F(InterpreterTest, FindsProgramsInTheCurrentDirectoryAndOnTheDosPath) {
  const std::optional<fs::path> printf = findOnHostPath("printf");
  if (!printf) GTEST_SKIP() << "printf is needed on the host";
  // The copy has mixed case and no extension, yet HALLO must find it.
  fs::copy_file(*printf, m.root() / "drives/c/tkv65/Hallo");
  m.run("CD\\TKV65");
  m.run("HALLO ok > C:\\TEMP\\H.TXT");
  EXPECT_EQ(m.read("C:\\TEMP\\H.TXT"), "ok");

  m.write("C:\\DOS\\HILFE.BAT", "@ECHO Hilfe aus C:\\DOS\r\n");
  // No boot has taken place, so the PATH line of AUTOEXEC.BAT has not run and C:\DOS is not
  // searched yet.
  EXPECT_EQ(output("HILFE"), std::vector<std::string>{"Befehl oder Dateiname nicht gefunden"});
  m.run("PATH C:\\TEMP;C:\\DOS");
  EXPECT_EQ(output("hilfe"), std::vector<std::string>{"Hilfe aus C:\\DOS"});

  // "MZ" marks a DOS executable. It is found, so the message differs from that for an unknown
  // name.
  m.write("C:\\TKV65\\ALT.EXE", "MZ\x90\x00");
  EXPECT_EQ(output("ALT"), std::vector<std::string>{
                               "Programm kann auf diesem Rechner nicht ausgef\x81hrt werden"});
}

TEST_F(InterpreterTest, AnExecutableTextFileIsNeverHandedToAShell) {
  const fs::path marker = m.root() / "marker";
  m.write("C:\\TKV65\\SKRIPT", "touch " + marker.string() + "\n");
  // The execute permission makes sure that the refusal comes from the content. Some host launch
  // functions fall back to a shell for such a file, and then the marker would appear.
  fs::permissions(m.hostPath("C:\\TKV65\\SKRIPT"), fs::perms::owner_all);
  m.run("CD\\TKV65");
  EXPECT_EQ(output("SKRIPT"), std::vector<std::string>{
                                  "Programm kann auf diesem Rechner nicht ausgef\x81hrt werden"});
  EXPECT_FALSE(fs::exists(marker));
}

TEST_F(InterpreterTest, RegisteredProgramRunsByNameWithItsArguments) {
  std::vector<std::string> calls;
  // Registration ignores case, and a path or ".exe" before the arguments still leads to the
  // program. "WIVORANK.BAT" does not, so only two calls are recorded. The two blanks inside "/x
  // y" are kept.
  m.interpreter().registerProgram("wivorank", [&](const std::string& arguments) -> ProgramOutcome {
    calls.push_back(arguments);
    return ExitProgram{};
  });
  m.run("WIVORANK");
  m.run("c:\\tkv65\\wivorank.exe /x  y");
  m.run("WIVORANK.BAT");
  EXPECT_EQ(calls, (std::vector<std::string>{"", "/x  y"}));
}

// The line handed back runs in the program's place, then the batch goes on with its next line. A
// count of 1 shows that the program was not started again.
TEST_F(InterpreterTest, ExitAndRunRunsTheLineThenGoesOnAfterTheProgramsLine) {
  int runs = 0;
  m.interpreter().registerProgram("WIVORANK", [&](const std::string&) -> ProgramOutcome {
    ++runs;
    return ExitAndRun{"ECHO zwischen"};
  });
  m.write("C:\\S.BAT", "@ECHO OFF\r\nWIVORANK\r\nECHO nach dem Programm\r\n");
  EXPECT_EQ(output("C:\\S"), (std::vector<std::string>{"zwischen", "nach dem Programm"}));
  EXPECT_EQ(runs, 1);
}

// The batch starts WIVORANK, which asks for the batch again: one first launch and 1000 more. If
// each were nested in the one before, the stack address, the context depth or the descriptor count
// would drift.
TEST_F(InterpreterTest, ThousandLaunchesLeaveStackContextsAndDescriptorsAsOne) {
  m.write("C:\\TKV65\\TKV65.BAT",
          "@ECHO OFF\r\nCLS\r\nC:\r\nCD\\\r\nCD\\TEMP\r\nVER\r\nC:\r\nCD\\\r\nCD\\TKV65\r\n"
          "WIVORANK\r\n");
  struct Visit {
    std::uintptr_t stack;
    std::size_t contexts, descriptors;
  };
  std::vector<Visit> visits;
  m.interpreter().registerProgram("WIVORANK", [&](const std::string&) -> ProgramOutcome {
    // The address of this local stands for the stack depth at the moment of the launch.
    volatile int mark = 0;
    visits.push_back({reinterpret_cast<std::uintptr_t>(&mark), m.interpreter().contextDepth(),
                      openDescriptors()});
    if (visits.size() == 1001) return ExitProgram{};
    return ExitAndRun{"c:\\tkv65\\tkv65"};
  });
  const DirectStartEnd end = m.interpreter().startDirect();
  EXPECT_FALSE(end.leftForFolder);
  ASSERT_EQ(visits.size(), 1001u);
  for (std::size_t i = 1; i < visits.size(); ++i) {
    ASSERT_EQ(visits[i].stack, visits[0].stack) << "launch " << i;
    // WIVORANK stands on the batch's last line, so no batch context may remain while it runs.
    ASSERT_EQ(visits[i].contexts, 0u) << "launch " << i;
    ASSERT_EQ(visits[i].descriptors, visits[0].descriptors) << "launch " << i;
  }
  EXPECT_EQ(m.interpreter().contextDepth(), 0u);
}

TEST_F(InterpreterTest, ExitEndsTheCommandItRunsIn) {
  m.write("C:\\E.BAT", "@ECHO a\r\n@EXIT\r\n@ECHO b\r\n");
  EXPECT_EQ(output("C:\\E"), std::vector<std::string>{"a"});
  // EXIT in a called batch ends the caller too, so "c" does not show.
  m.write("C:\\F.BAT", "@ECHO OFF\r\nCALL C:\\E\r\nECHO c\r\n");
  EXPECT_EQ(output("C:\\F"), std::vector<std::string>{"a"});
}

TEST_F(InterpreterTest, LoadHighRunsTheRestOfTheLine) {
  // The /L switch belongs to LH and is dropped before the rest runs as a command.
  EXPECT_EQ(output("LH /L:1,2 ECHO geladen"), std::vector<std::string>{"geladen"});
  EXPECT_EQ(output("LOADHIGH C:\\DOS\\KEYB GR,437,C:\\DOS\\KEYBOARD.SYS"),
            std::vector<std::string>{});
}

TEST_F(InterpreterTest, PowerOnBootsToThePromptAndExitSwitchesOff) {
  m.setScript(
      "text DIR\nkey Enter\ntext CD TKV65\nkey Enter\ntext ECHO hallo\nkey Enter\n"
      "text EXIT\nkey Enter\n");
  m.interpreter().powerOn();
  EXPECT_EQ(m.machine().video().mode(), VideoMode::Text);
  const std::vector<std::string> shown = m.lines();
  // Gives the index of a row, or shown.size() if there is none, so that the order of rows can be
  // compared.
  const auto at = [&](std::string_view text) {
    return std::find(shown.begin(), shown.end(), text) - shown.begin();
  };
  EXPECT_EQ(shown.front(), "MS-DOS wird gestartet . . .");
  EXPECT_LT(at("C:\\>DIR"), at(" Verzeichnis von C:\\"));
  EXPECT_LT(at(" Verzeichnis von C:\\"), at("C:\\>CD TKV65"));
  EXPECT_LT(at("C:\\>CD TKV65"), at("C:\\TKV65>ECHO hallo"));
  EXPECT_EQ(at("hallo"), at("C:\\TKV65>ECHO hallo") + 1);
  EXPECT_EQ(shown.back(), "C:\\TKV65>EXIT");
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                          [](const std::string& row) { return row.starts_with("AUTOEXEC BAT"); }));
}

TEST_F(InterpreterTest, RebootRunsTheNewStartupFiles) {
  m.write("C:\\AUTOEXEC.BAT", "@ECHO OFF\r\nECHO alte Konfiguration\r\nCD\\TKV65\r\nWIVORANK\r\n");
  int boots = 0;
  m.interpreter().registerProgram("WIVORANK", [&](const std::string&) -> ProgramOutcome {
    // The first run replaces AUTOEXEC.BAT and reboots; the second, started by the new file, exits
    // to the prompt. The new file has no CD, so "C:\>" also shows that the boot resets the current
    // directory.
    if (++boots == 1) {
      m.write("C:\\AUTOEXEC.BAT", "@ECHO OFF\r\nECHO neue Konfiguration\r\nWIVORANK\r\n");
      return RebootMachine{};
    }
    return ExitProgram{};
  });
  m.setScript("text EXIT\nkey Enter\n");
  m.interpreter().powerOn();
  EXPECT_EQ(boots, 2);
  EXPECT_FALSE(m.screenShows("alte Konfiguration")) << "the screen is cleared at every boot";
  EXPECT_TRUE(m.screenShows("neue Konfiguration"));
  EXPECT_TRUE(m.screenShows("C:\\>EXIT"));
}

TEST_F(InterpreterTest, PowerOffEndsThePowerOnLoop) {
  m.setScript("text DIR\n");
  m.interpreter().powerOn();  // the script runs out while the prompt waits
  // The power-off unwinds everything: powerOn() returns normally and no batch context is left.
  EXPECT_EQ(m.interpreter().contextDepth(), 0u);
}

TEST_F(InterpreterTest, DirectStartLeavesForAFloppyDriveWithItsHostFolder) {
  for (std::string_view drive : {"A:", "b:"}) {
    // Registering the name again replaces the program of the pass before. The lambda refers to
    // this pass's drive, so it must run before the pass ends.
    m.interpreter().registerProgram("WIVORANK", [&](const std::string&) -> ProgramOutcome {
      return ExitAndRun{std::string(drive)};
    });
    const DirectStartEnd end = m.interpreter().startDirect();
    ASSERT_TRUE(end.leftForFolder) << drive;
    EXPECT_EQ(*end.leftForFolder, m.machine().drives().hostFolder(drive[0]));
  }
}

TEST_F(InterpreterTest, DirectStartRunsInTkv65AndRebootsIntoThePrompt) {
  std::string startedIn;
  m.interpreter().registerProgram("WIVORANK", [&](const std::string&) -> ProgramOutcome {
    // An empty startedIn marks the first run. A further one exits, which keeps the test from
    // rebooting without end.
    if (!startedIn.empty()) return ExitProgram{};
    const Drives& drives = m.machine().drives();
    startedIn = std::string{drives.currentDrive(), ':'} + drives.currentDirectory('C');
    return RebootMachine{};
  });
  m.setScript("text EXIT\nkey Enter\n");
  const DirectStartEnd end = m.interpreter().startDirect();
  EXPECT_EQ(startedIn, "C:\\TKV65");
  EXPECT_FALSE(end.leftForFolder);
  EXPECT_TRUE(m.screenShows("MS-DOS wird gestartet . . ."));
  EXPECT_TRUE(m.screenShows("C:\\>EXIT"));
}

TEST_F(InterpreterTest, TheMachinesCommandRunnerReachesTheInterpreter) {
  m.clearScreen();
  // Constructing the interpreter on the machine installs this runner. The literal is split because
  // "be" after \x81 would count as hex digits.
  m.machine().commandRunner()(
      "ECHO \x81"
      "ber den Rechner");
  EXPECT_EQ(m.lines(), std::vector<std::string>{"\x81"
                                                "ber den Rechner"});
}

}  // namespace
}  // namespace wv::testing
