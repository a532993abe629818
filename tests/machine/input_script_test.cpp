/*
 * Checks the scripts that feed a machine with keys, mouse events, waits and screen dumps: first
 * how text becomes events, then how they are delivered. Each pumpInput call takes the script on as
 * far as the keyboard buffer, the clock and a held mouse button allow, and idle either moves a
 * virtual clock on or throws PowerOff once the script is done. The delivery tests therefore play
 * the part of the running program, taking keys and moving the clock between the pumps. The last
 * test covers the text form of the screen.
 */
#include "machine/input_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "machine/display/display.h"
#include "machine/machine.h"
#include "tests/console/console_fixture.h"

namespace wv {
namespace {

using Event = InputScript::Event;

// Empties the folder first, so files of an earlier run cannot satisfy the checks for existence.
// The name keeps the tests that use it apart.
std::filesystem::path freshFolder(const std::string& name) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / ("wv_script_" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// Binary mode keeps line ends as they are. A file that cannot be opened gives an empty string, so
// a comparison with expected text fails.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(InputScriptParseTest, KeyNames) {
  struct Case {
    const char* name;
    KeyString key;
  };
  // Names ignore case, and a single character stands for itself after conversion from UTF-8 to
  // CP437. Ctrl with a letter gives its place in the alphabet, so Ctrl+z is 26 or 0x1A; Alt with a
  // number gives that byte, so Alt+230 is 0xE6.
  const Case cases[] = {
      {"Enter", "\r"},
      {"Escape", "\x1B"},
      {"Backspace", "\b"},
      {"Tab", "\t"},
      {"Space", " "},
      {"F1", extendedKey(59)},
      {"F10", extendedKey(68)},
      {"F11", extendedKey(133)},
      {"F12", extendedKey(134)},
      {"Up", extendedKey(72)},
      {"Down", extendedKey(80)},
      {"Left", extendedKey(75)},
      {"Right", extendedKey(77)},
      {"Home", extendedKey(71)},
      {"End", extendedKey(79)},
      {"PgUp", extendedKey(73)},
      {"PgDn", extendedKey(81)},
      {"Ins", extendedKey(82)},
      {"Del", extendedKey(83)},
      {"Ctrl+A", "\x01"},
      {"Ctrl+z", "\x1A"},
      {"Alt+230", "\xE6"},
      {"Alt+1", "\x01"},
      {"enter", "\r"},
      {"a", "a"},
      {"\xC3\x9C", "\x9A"},  // Ü
  };
  for (const Case& c : cases) {
    const InputScript script = InputScript::parse(std::string("key ") + c.name);
    ASSERT_EQ(script.events().size(), 1u) << c.name;
    EXPECT_EQ(script.events()[0].kind, Event::Kind::Key) << c.name;
    EXPECT_EQ(script.events()[0].key, c.key) << c.name;
  }
}

TEST(InputScriptParseTest, EventsOfEachVerb) {
  const InputScript script = InputScript::parse(
      "# a comment\n"
      "text M\xC3\xBCller, H\r\n"
      "\n"
      "  mouse 7 4 left  \n"
      "mouse 60 80 right\n"
      "mouse 1 1 move\n"
      "wait 2.5\n"
      "screen out/screen one.txt\n"
      "png shot.png\n");
  const std::vector<Event>& events = script.events();
  // The text line gives one key per character, not per byte: "Müller, H" makes 9. Three mouse
  // events, a wait, a screen and a png bring it to 15.
  ASSERT_EQ(events.size(), 15u);
  std::string typed;
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(events[i].kind, Event::Kind::Key);
    EXPECT_EQ(events[i].line, 2);
    typed += events[i].key;
  }
  EXPECT_EQ(typed, "M\x81ller, H");
  EXPECT_EQ(events[9].kind, Event::Kind::Mouse);
  EXPECT_EQ(events[9].row, 7);
  EXPECT_EQ(events[9].col, 4);
  EXPECT_EQ(events[9].action, Event::Action::Left);
  EXPECT_EQ(events[9].line, 4);
  EXPECT_EQ(events[10].action, Event::Action::Right);
  EXPECT_EQ(events[11].action, Event::Action::Move);
  EXPECT_EQ(events[12].kind, Event::Kind::Wait);
  EXPECT_EQ(events[12].seconds, 2.5);
  EXPECT_EQ(events[13].kind, Event::Kind::Screen);
  EXPECT_EQ(events[13].path, std::filesystem::path("out/screen one.txt"));
  EXPECT_EQ(events[14].kind, Event::Kind::Png);
  EXPECT_EQ(events[14].path, std::filesystem::path("shot.png"));
}

TEST(InputScriptParseTest, BadLinesAreReportedWithTheirNumbers) {
  // Several rows sit just past a limit: Alt takes 1 to 255, the mouse rows 1 to 60 and columns 1
  // to 80. "inf" is refused as well, as a wait without end would hold up the rest of the script.
  const char* badLines[] = {
      "press Enter",       // unknown verb
      "key Entr",          // unknown key name
      "key",               // no name
      "key Enter Escape",  // two names
      "key Ctrl+1",
      "key Alt+256",
      "key Alt+0",
      "key Alt+x",
      "key F13",
      "text",
      "text \xFF\xFE",      // not UTF-8
      "text \xE2\x82\xAC",  // the euro sign has no CP437 code
      "mouse 0 1 left",
      "mouse 61 1 left",
      "mouse 1 81 left",
      "mouse 1 1 middle",
      "mouse 1 left",
      "mouse x 1 move",
      "wait",
      "wait -1",
      "wait soon",
      "wait 1 2",
      "wait inf",
      "screen",
      "png",
  };
  for (const char* line : badLines) {
    try {
      // The good lines around the bad one make sure that the number comes from counting lines: it
      // has to be 2, not 1 or 3.
      InputScript::parse(std::string("key Enter\n") + line + "\nkey Enter\n");
      // ADD_FAILURE lets the loop go on to the remaining lines, where FAIL would leave the test.
      ADD_FAILURE() << "accepted: " << line;
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.line(), 2) << line;
      EXPECT_NE(std::string(error.what()).find("line 2: "), std::string::npos) << error.what();
    }
  }
}

TEST(InputScriptParseTest, EveryBadLineIsReportedAtOnce) {
  try {
    InputScript::parse("key Enter\nkey Nope\ntext ok\nwait x\n");
    FAIL() << "accepted";
  } catch (const ScriptError& error) {
    // line() gives the first bad line, while the message holds one row for each, with no line end
    // after the last.
    EXPECT_EQ(error.line(), 2);
    EXPECT_STREQ(error.what(),
                 "line 2: unknown key name \"Nope\"\n"
                 "line 4: \"x\" is not a number of seconds (0 or more)");
  }
}

TEST(InputScriptParseTest, LoadNamesTheFile) {
  const auto folder = freshFolder("load");
  const auto file = folder / "input.txt";
  // The temporary stream closes at the end of the statement, so the text is on disk before load
  // reads it.
  std::ofstream(file) << "key Enter\nklick 1 1\n";
  try {
    InputScript::load(file);
    FAIL() << "accepted";
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.line(), 2);
    EXPECT_EQ(std::string(error.what()), file.string() + ": line 2: unknown event \"klick\"");
  }
  std::ofstream(file) << "text ab\n";
  EXPECT_EQ(InputScript::load(file).events().size(), 2u);
  try {
    InputScript::load(folder / "missing.txt");
    FAIL() << "read a missing file";
  } catch (const ScriptError& error) {
    // The script was never read, so the message carries the system's reason and no line number.
    EXPECT_EQ(std::string(error.what()), (folder / "missing.txt").string() +
                                             ": cannot read the script: No such file or directory");
  }
}

TEST(InputScriptDeliveryTest, OneKeyPerDeliveryAndOnlyIntoAnEmptyBuffer) {
  ScriptedMachine m("text abc");
  Machine& machine = m.machine();
  machine.pumpInput();
  EXPECT_EQ(machine.keyboard().size(), 1u);
  machine.pumpInput();
  EXPECT_EQ(machine.keyboard().size(), 1u);  // "b" waits until "a" is taken
  EXPECT_EQ(machine.keyboard().take(), "a");
  machine.pumpInput();
  EXPECT_EQ(machine.keyboard().take(), "b");
  machine.pumpInput();
  EXPECT_EQ(machine.keyboard().take(), "c");
  EXPECT_TRUE(machine.script()->finished());
  // The key buffer is empty and no event is left, so idle now ends the run.
  machine.pumpInput();
  EXPECT_THROW(machine.idle(), PowerOff);
}

TEST(InputScriptDeliveryTest, PowerOffWaitsForTheLastKeyToBeTaken) {
  ScriptedMachine m("key Enter");
  Machine& machine = m.machine();
  machine.pumpInput();
  machine.pumpInput();
  // The script has no more events, but Enter still lies in the buffer. Powering off now would lose
  // it.
  EXPECT_NO_THROW(machine.idle());
  machine.keyboard().take();
  machine.pumpInput();
  EXPECT_THROW(machine.idle(), PowerOff);
}

TEST(InputScriptDeliveryTest, WaitMovesTheDueTimeOfWhatFollows) {
  ScriptedMachine m("key a\nwait 2\nkey b\nwait 0.5\nkey c");
  Machine& machine = m.machine();
  // Starts away from 0, so a due time counted from the start of the script would show up as wrong.
  machine.clock().advanceTo(10);
  machine.pumpInput();
  EXPECT_EQ(machine.keyboard().take(), "a");
  machine.clock().advanceTo(11);
  machine.pumpInput();  // reaches the wait: b is due at 13
  EXPECT_FALSE(machine.keyboard().waiting());
  // The wait counts from the pump that reaches it, not from the delivery of "a": 11 + 2 = 13, not
  // 10 + 2 = 12.
  EXPECT_EQ(machine.script()->nextDue(machine), 13);
  machine.clock().advanceTo(12.9);
  machine.pumpInput();
  EXPECT_FALSE(machine.keyboard().waiting());
  machine.clock().advanceTo(13);
  machine.pumpInput();
  EXPECT_EQ(machine.keyboard().take(), "b");
  // Reaches the second wait at 13, so "c" is due at 13 + 0.5 = 13.5.
  machine.pumpInput();
  EXPECT_EQ(machine.script()->nextDue(machine), 13.5);
}

TEST(InputScriptDeliveryTest, NextDueWhileAKeyWaitsOrOnceFinished) {
  ScriptedMachine m("key a\nkey b");
  Machine& machine = m.machine();
  machine.pumpInput();
  // No time can be named while a key lies in the buffer, since the next one depends on the program
  // taking it. Infinity also stands for a finished script, as at the end of this test.
  EXPECT_EQ(machine.script()->nextDue(machine), std::numeric_limits<double>::infinity());
  machine.keyboard().take();
  EXPECT_EQ(machine.script()->nextDue(machine), machine.now());
  machine.pumpInput();
  machine.keyboard().take();
  EXPECT_EQ(machine.script()->nextDue(machine), std::numeric_limits<double>::infinity());
}

TEST(InputScriptDeliveryTest, IdleJumpsTheVirtualClockToTheNextEvent) {
  ScriptedMachine m("wait 3\nkey x");
  Machine& machine = m.machine();
  while (!machine.keyboard().waiting()) {
    machine.pumpInput();
    // Idle only while no key has come, so the clock stays where the delivery found it. The first
    // pump reaches the wait and idle then jumps to 3.
    if (!machine.keyboard().waiting()) machine.idle();
  }
  EXPECT_NEAR(machine.now(), 3, 1e-9);
}

TEST(InputScriptDeliveryTest, WaitAtTheEndDelaysThePowerOff) {
  ScriptedMachine m("key a\nwait 2");
  Machine& machine = m.machine();
  machine.pumpInput();
  machine.keyboard().take();
  // This pump starts the wait at time 0. Until 2 the script is not finished, although no event
  // follows.
  machine.pumpInput();
  EXPECT_EQ(machine.script()->nextDue(machine), 2);
  machine.clock().advanceTo(1.9);
  machine.pumpInput();
  EXPECT_NO_THROW(machine.idle());
  machine.clock().advanceTo(2);
  machine.pumpInput();
  EXPECT_THROW(machine.idle(), PowerOff);
}

TEST(InputScriptDeliveryTest, ClickPutsTheButtonDownUntilTheNextDelivery) {
  ScriptedMachine m("mouse 20 30 left\nmouse 5 6 move\nmouse 9 9 right");
  Machine& machine = m.machine();
  Mouse& mouse = machine.mouse();
  // Three script lines take five deliveries, because each click needs one for the press and one
  // for the release. A program that looks at the mouse between two pumps can thus see the button
  // down.
  machine.pumpInput();
  EXPECT_EQ(mouse.row(), 20);
  EXPECT_EQ(mouse.col(), 30);
  EXPECT_TRUE(mouse.down(MouseButton::Left));
  EXPECT_EQ(mouse.lastPress(MouseButton::Left).row, 20);
  EXPECT_EQ(mouse.lastPress(MouseButton::Left).count, 1);
  machine.pumpInput();
  EXPECT_FALSE(mouse.anyDown());
  EXPECT_EQ(mouse.row(), 20);  // the release is a delivery of its own
  machine.pumpInput();
  EXPECT_EQ(mouse.row(), 5);
  EXPECT_EQ(mouse.col(), 6);
  EXPECT_FALSE(mouse.anyDown());
  machine.pumpInput();
  EXPECT_TRUE(mouse.down(MouseButton::Right));
  // Presses are counted per button: the right click leaves the left count at 1.
  EXPECT_EQ(mouse.lastPress(MouseButton::Left).count, 1);
  machine.pumpInput();
  EXPECT_FALSE(mouse.anyDown());
  machine.pumpInput();
  EXPECT_THROW(machine.idle(), PowerOff);
}

TEST(InputScriptDeliveryTest, ScreenIsWrittenWhenItIsReached) {
  const auto folder = freshFolder("screen");
  const auto first = folder / "first.txt", second = folder / "second.txt";
  ScriptedMachine m("screen " + first.string() + "\nkey x\nscreen " + second.string());
  Machine& machine = m.machine();
  machine.video().putChar(1, 1, 'A', 15);
  // Writing a screen does not use up the delivery: the same pump goes on to the key x and stops
  // there, as the buffer is then full.
  machine.pumpInput();
  EXPECT_EQ(readFile(first).substr(0, 2), "A\n");
  EXPECT_FALSE(std::filesystem::exists(second));  // behind the key
  machine.keyboard().take();
  machine.video().putChar(1, 2, 0x81, 15);  // ü
  EXPECT_FALSE(std::filesystem::exists(second));
  machine.pumpInput();
  EXPECT_THROW(machine.idle(), PowerOff);
  // The second file shows the screen at the time of its event, with the ü put there after the
  // first. That letter takes two bytes in UTF-8, hence four up to the line end.
  EXPECT_EQ(readFile(second).substr(0, 4), "A\xC3\xBC\n");
}

TEST(InputScriptDeliveryTest, ScreenToAMissingFolderFailsClearly) {
  ScriptedMachine m("screen /nonexistent-folder/screen.txt");
  try {
    // The failure comes out of the pump that reaches the event; parsing has accepted the path
    // without looking for its folder.
    m.machine().pumpInput();
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("/nonexistent-folder/screen.txt"), std::string::npos)
        << error.what();
  }
}

// Notes the file asked for and the character then in the top left cell instead of writing a
// picture, so a test can tell which state of the screen each request saw.
class ScreenshotRecorder : public HeadlessDisplay {
 public:
  void screenshot(Machine& machine, const std::filesystem::path& file) override {
    shots.push_back({file, machine.video().cell(1, 1).ch});
  }
  std::vector<std::pair<std::filesystem::path, std::uint8_t>> shots;
};

TEST(InputScriptDeliveryTest, PngAsksTheDisplayForAScreenshot) {
  ScriptedMachine m("png a.png\nkey x\npng b.png");
  ScreenshotRecorder recorder;
  m.machine().setDisplay(recorder);
  m.video().putChar(1, 1, '1', 15);
  m.machine().pumpInput();
  m.machine().keyboard().take();
  // Changes the cell between the two requests; a shot taken too early would record '1' twice.
  m.video().putChar(1, 1, '2', 15);
  m.machine().pumpInput();
  EXPECT_THROW(m.machine().idle(), PowerOff);
  ASSERT_EQ(recorder.shots.size(), 2u);
  EXPECT_EQ(recorder.shots[0], (std::pair<std::filesystem::path, std::uint8_t>{"a.png", '1'}));
  EXPECT_EQ(recorder.shots[1], (std::pair<std::filesystem::path, std::uint8_t>{"b.png", '2'}));
}

TEST(InputScriptDeliveryTest, WithoutPowerOffTheFinishedScriptIsQuiet) {
  ScriptedMachine m;
  auto script = std::make_unique<InputScript>(InputScript::parse("key a"));
  // Set on a machine that was made without a script, the finished script does not switch the
  // machine off, so idle must return each time.
  m.machine().setScript(std::move(script));
  m.machine().pumpInput();
  m.machine().keyboard().take();
  for (int read = 0; read < 2; ++read) {
    m.machine().pumpInput();
    EXPECT_NO_THROW(m.machine().idle());
  }
  EXPECT_FALSE(m.machine().keyboard().waiting());
}

TEST(ScreenTextTest, RowsAsUtf8WithDrawnOverCellsBlank) {
  ScriptedMachine m;
  Video& video = m.video();
  const std::string row1 =
      "Gr\x81\xE1"
      "e \xC9\xCD\xBB";  // Grüße ╔═╗
  for (std::size_t i = 0; i < row1.size(); ++i)
    video.putChar(1, int(i) + 1, std::uint8_t(row1[i]), 14);
  video.putChar(2, 3, 'x', 7);
  video.putChar(2, 4, 'y', 7);
  // Cells are 8 pixels wide and 16 high: x = 26 lies in column 4 and y = 21 in row 2. The drawn
  // pixel makes the cell count as blank, so row 2 reads "  x".
  video.setPixel(3 * 8 + 2, 16 + 5, 9);  // into the cell of "y"
  video.putChar(3, 80, 0xDB, 15);
  const std::string text = screenText(m.machine());
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // All 30 rows are written, empty ones as well. Blanks at the end of a row are cut, but the 79
  // before the block in column 80 stay.
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(lines[0],
            "Gr\xC3\xBC\xC3\x9F"
            "e \xE2\x95\x94\xE2\x95\x90\xE2\x95\x97");
  EXPECT_EQ(lines[1], "  x");
  EXPECT_EQ(lines[2], std::string(79, ' ') + "\xE2\x96\x88");
  EXPECT_EQ(lines[3], "");
}

}  // namespace
}  // namespace wv
