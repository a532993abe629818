/*
 * Drives the Kit functions on a scripted machine: click fields and mouse state, windows, system
 * texts and file access on a mapped C: drive. Input comes from small scripts whose next entry is
 * delivered when a Kit or Console call reads input, so the order of the calls decides which event
 * a check sees. Kit keeps its click fields, mouse limits and open windows between calls, and the
 * fixtures call its init functions before a test uses them. Windows are checked by comparing cells
 * and pixels before and after, file calls through their returned handles and error codes.
 */
#include "console/kit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "console/console.h"
#include "machine/dos_attributes.h"
#include "machine/runtime_error.h"
#include "tests/console/console_fixture.h"
#include "tests/support/error_code_of.h"
#include "tests/support/temp_folder.h"

namespace wv {
namespace {

using testing::errorCodeOf;

namespace fs = std::filesystem;

// Row, column and count of a press, to compare and print.
std::tuple<int, int, int> fields(const MousePress& press) {
  return {press.row, press.col, press.count};
}

// Every cell record and every pixel of the screen.
struct ScreenShot {
  std::vector<std::tuple<int, int, int, bool>> cells;
  std::vector<std::uint8_t> pixels;
  bool operator==(const ScreenShot&) const = default;
};

// Copies the screen as it is now, so that two moments can be compared with ==. Rows and columns of
// cells count from 1.
ScreenShot shoot(const Video& video) {
  ScreenShot shot{{}, video.pixels()};
  for (int row = 1; row <= video.rows(); ++row)
    for (int col = 1; col <= video.columns(); ++col) {
      const Cell& cell = video.cell(row, col);
      shot.cells.emplace_back(cell.ch, cell.fg, cell.bg, cell.drawnOver);
    }
  return shot;
}

class KitTest : public ::testing::Test {
 protected:
  // The empty script set at the end replaces the one ScriptedMachine starts with, which powers the
  // machine off when it runs out. Without that, a read on exhausted input would throw PowerOff
  // instead of finding nothing.
  KitTest() {
    Console::setGraphicsMode();
    Kit::init();
    Kit::initWindows();
    script("");
  }

  // Input that goes on after the script has run out (reads then find nothing).
  void script(std::string_view text) {
    m.machine().setScript(std::make_unique<InputScript>(InputScript::parse(text)));
  }

  ScriptedMachine m;
};

TEST_F(KitTest, ClickInAFieldQueuesTheFieldsKeyAndIsTakenByThePoll) {
  // The arguments are top row, left column, height, width and key: this field covers rows 1 to 15
  // and columns 1 to 80. The result is the field's number, counted from 1.
  ASSERT_EQ(Kit::addClickField(1, 1, 15, 80, Kit::kEnterKeyCode), 1);
  script("mouse 10 5 left");
  EXPECT_TRUE(Kit::pollInput(Kit::kAllFields));
  EXPECT_EQ(Console::readKey(), "\r");
  // The poll that turned the click into a key has used it up, so it cannot be handled a second
  // time as a press.
  EXPECT_FALSE(Kit::takePress());
  EXPECT_FALSE(Kit::pollInput());
}

TEST_F(KitTest, ClickOutsideEveryFieldIsLeftForTheCaller) {
  Kit::addClickField(1, 1, 15, 80, Kit::kEnterKeyCode);
  script("mouse 20 5 left");
  EXPECT_FALSE(Kit::pollInput());
  EXPECT_FALSE(Console::keyWaiting());
  // Row 20 is below the field's last row, 15. The poll reports nothing and queues no key, but
  // keeps the press for takePress.
  const std::optional<MousePress> press = Kit::takePress();
  ASSERT_TRUE(press);
  EXPECT_EQ(press->row, 20);
  EXPECT_EQ(press->col, 5);
}

TEST_F(KitTest, FieldKeysWithoutACharacterQueueTheScanCode) {
  // With character 0 the key arrives as two bytes, NUL and the scan code; 72 is the code of the
  // letter H.
  Kit::addClickField(30, 1, 1, 10, Kit::keyCode(72, 0));
  script("mouse 30 3 left");
  EXPECT_TRUE(Kit::pollInput());
  EXPECT_EQ(Console::readKey(), std::string("\0H", 2));
}

TEST_F(KitTest, PollCanAskForOneField) {
  Kit::addClickField(1, 1, 5, 80, Kit::keyCode(0x1E, 'a'));
  Kit::addClickField(10, 1, 5, 80, Kit::keyCode(0x30, 'b'));
  script("mouse 2 2 left");
  // The click is in field 1. Asking for field 2 must not use it up, or the poll for field 1 after
  // it would find nothing.
  EXPECT_FALSE(Kit::pollInput(2));
  EXPECT_TRUE(Kit::pollInput(1));
  EXPECT_EQ(Console::readKey(), "a");
  EXPECT_EQ(errorCodeOf([] { Kit::pollInput(3); }), kIllegalFunctionCall);
}

TEST_F(KitTest, SetClickFieldRedefinesAFieldAndRefusesUnknownNumbers) {
  const int field = Kit::addClickField(1, 1, 15, 80, Kit::kEnterKeyCode);
  // The number stays the same while area and key are replaced: the field now covers rows 40 and
  // 41, so the first click, on row 10, falls outside.
  Kit::setClickField(field, 40, 1, 2, 80, Kit::keyCode(0x39, ' '));
  script("mouse 10 5 left\nmouse 41 5 left");
  EXPECT_FALSE(Kit::pollInput());
  // Takes the missed click; the next poll then reads the second one, on row 41.
  EXPECT_TRUE(Kit::takePress());
  EXPECT_TRUE(Kit::pollInput());
  EXPECT_EQ(Console::readKey(), " ");
  // One field exists, so 2 is the first unknown number; 0 is refused too, since numbers start at
  // 1.
  EXPECT_EQ(errorCodeOf([] { Kit::setClickField(2, 1, 1, 1, 1, 13); }), kIllegalFunctionCall);
  EXPECT_EQ(errorCodeOf([] { Kit::setClickField(0, 1, 1, 1, 1, 13); }), kIllegalFunctionCall);
}

TEST_F(KitTest, AtMostOneHundredClickFields) {
  // n % 60 + 1 keeps the row between 1 and 60 for all hundred fields. The returned numbers rise
  // without gaps.
  for (int n = 1; n <= Kit::kMaxClickFields; ++n)
    ASSERT_EQ(Kit::addClickField(n % 60 + 1, 1, 1, 1, 13), n);
  // A full table is reported by the number 0, not by an error; Kit::init empties it and numbering
  // starts at 1 again.
  EXPECT_EQ(Kit::addClickField(1, 1, 1, 1, 13), 0);
  Kit::init();
  EXPECT_EQ(Kit::addClickField(1, 1, 1, 1, 13), 1);
}

TEST_F(KitTest, PollNeverTakesAKey) {
  script("text a");
  // The poll is true as long as a key waits in the buffer, and stays true until readKey takes that
  // key.
  EXPECT_TRUE(Kit::pollInput());
  EXPECT_TRUE(Kit::pollInput());
  EXPECT_EQ(Console::readKey(), "a");
  EXPECT_FALSE(Kit::pollInput());
}

TEST_F(KitTest, LastPressKeepsTheCellAndTakePressDeliversAClickOnce) {
  // Before the first click the cell is row 1, column 1 and the count is 0.
  EXPECT_EQ(fields(Kit::lastPress()), std::tuple(1, 1, 0));
  script("mouse 30 40 left");
  // Reading the last press does not take it: takePress still delivers the same click once, and
  // after that the count is 0 while the cell remains.
  EXPECT_EQ(fields(Kit::lastPress()), std::tuple(30, 40, 1));
  const std::optional<MousePress> press = Kit::takePress();
  ASSERT_TRUE(press);
  EXPECT_EQ(fields(*press), std::tuple(30, 40, 1));
  EXPECT_FALSE(Kit::takePress());
  EXPECT_EQ(fields(Kit::lastPress()), std::tuple(30, 40, 0));
  script("mouse 7 9 move");
  // Moving the pointer does not change the cell of the last press.
  EXPECT_EQ(fields(Kit::lastPress()), std::tuple(30, 40, 0));
}

TEST_F(KitTest, HidingThePointerDropsClicksNotTakenYet) {
  script("mouse 30 40 left");
  // Reads the scripted click, so that it is already pending when the pointer is hidden.
  Kit::lastPress();
  Kit::hideMouse();
  EXPECT_FALSE(Kit::takePress());
  EXPECT_EQ(Kit::lastPress().row, 30);  // the cell stays
}

TEST_F(KitTest, WithoutAMouseThereAreNoPresses) {
  // The mouse has to be gone before the script is read; its clicks and positions then leave no
  // trace.
  m.machine().mouse().setPresent(false);
  script("mouse 30 40 left\nmouse 5 5 right");
  EXPECT_EQ(fields(Kit::lastPress()), std::tuple(1, 1, 0));
  EXPECT_FALSE(Kit::takePress());
  EXPECT_FALSE(Kit::rightButtonDown());
  EXPECT_EQ(Kit::mousePosition(), (CellPosition{1, 1}));
}

TEST_F(KitTest, RightButtonCountsWhileDownAndOnceForAShortClick) {
  EXPECT_FALSE(Kit::rightButtonDown());
  Mouse& mouse = m.machine().mouse();
  // Sets the button directly, without a script, so it stays down over several reads. Each call
  // reports it while it is held, and the release afterwards does not count as one more click.
  mouse.setButton(MouseButton::Right, true);
  EXPECT_TRUE(Kit::rightButtonDown());
  EXPECT_TRUE(Kit::rightButtonDown());
  mouse.setButton(MouseButton::Right, false);
  EXPECT_FALSE(Kit::rightButtonDown());
  // A scripted click is down for one read only; the click is still seen once.
  script("mouse 5 5 right");
  // This poll reads the click and finds no left press; the right click is kept until
  // rightButtonDown asks for it.
  EXPECT_FALSE(Kit::pollInput());
  EXPECT_TRUE(Kit::rightButtonDown());
  EXPECT_FALSE(Kit::rightButtonDown());
  EXPECT_FALSE(Kit::takePress());  // a right click is no left press
}

TEST_F(KitTest, LimitMouseConfinesThePointer) {
  // Top, left, height and width: rows 7 to 7 + 30 - 1 = 36 and columns 3 to 3 + 75 - 1 = 77.
  // Positions outside are moved to the nearest edge, those inside are left alone.
  Kit::limitMouse(7, 3, 30, 75);
  script("mouse 1 1 move\nmouse 60 80 move\nmouse 20 40 move");
  EXPECT_EQ(Kit::mousePosition(), (CellPosition{7, 3}));
  EXPECT_EQ(Kit::mousePosition(), (CellPosition{36, 77}));
  EXPECT_EQ(Kit::mousePosition(), (CellPosition{20, 40}));
  // Kit::init lifts the limits again.
  Kit::init();
  script("mouse 60 80 move");
  EXPECT_EQ(Kit::mousePosition(), (CellPosition{60, 80}));
}

TEST_F(KitTest, WaitMouseReleaseReturnsOnceTheButtonIsUpWithoutRealTime) {
  script("mouse 5 5 left");
  // Delivers the press but not yet the release, so the button is down when the wait begins. The
  // wait has to read input itself, as nothing else here would bring the button up.
  m.machine().pumpInput();
  ASSERT_TRUE(m.machine().mouse().anyDown());
  Kit::waitMouseRelease();
  EXPECT_FALSE(m.machine().mouse().anyDown());
  Kit::waitMouseRelease();  // nothing down: returns at once
}

TEST_F(KitTest, PointerShowsOnlyWhenAllowedAndThePollShowsAnAllowedPointer) {
  const Mouse& mouse = m.machine().mouse();
  // Showing has no effect until the pointer has been allowed.
  Kit::showMouse();
  EXPECT_FALSE(mouse.pointerShown());
  // A non-zero value allows the pointer and here shows it at once.
  Kit::allowMouseCursor(-1);
  EXPECT_TRUE(mouse.pointerShown());
  Kit::hideMouse();
  EXPECT_FALSE(mouse.pointerShown());
  // Hiding does not take the permission back, so the next poll shows the pointer again. Only the 0
  // below makes it stay away.
  Kit::pollInput();
  EXPECT_TRUE(mouse.pointerShown());
  Kit::allowMouseCursor(0);
  Kit::pollInput();
  EXPECT_FALSE(mouse.pointerShown());
}

TEST_F(KitTest, FlushKeyboardDropsTypedAheadKeys) {
  m.machine().keyboard().push("x");
  m.machine().keyboard().push("y");
  Kit::flushKeyboard();
  EXPECT_FALSE(m.machine().keyboard().waiting());
}

TEST_F(KitTest, DoubleFrameWindowInTheAttributesColours) {
  Console::setTextMode();
  // Top 8, left 10, height 10 and width 60 give rows 8 to 17 and columns 10 to 69. Attribute 112
  // is 7 * 16 + 0: background 7, foreground 0.
  ASSERT_TRUE(Kit::openWindow(8, 10, 10, 60, 112, Kit::kDoubleFrame, false));
  const Video& video = m.video();
  struct Expected {
    int row, col;
    std::uint8_t ch;
  };
  for (const Expected& e : {Expected{8, 10, 201},
                            {8, 69, 187},
                            {17, 10, 200},
                            {17, 69, 188},
                            {8, 11, 205},
                            {17, 68, 205},
                            {9, 10, 186},
                            {16, 69, 186},
                            {12, 40, ' '}}) {
    const Cell& cell = video.cell(e.row, e.col);
    EXPECT_EQ(cell.ch, e.ch) << e.row << "," << e.col;
    EXPECT_EQ(cell.fg, 0);
    EXPECT_EQ(cell.bg, 7);
  }
  // The cells directly above, right of and below the window keep their background, so the window
  // is not one cell too large.
  EXPECT_EQ(video.cell(7, 10).bg, 0);
  EXPECT_EQ(video.cell(8, 70).bg, 0);
  EXPECT_EQ(video.cell(18, 10).bg, 0);
}

TEST_F(KitTest, SingleFrameAndNoFrame) {
  Console::setTextMode();
  // 0x1E is background 1 and foreground 14. The height and width of 3 include the frame, which
  // leaves the single cell (3, 3) inside.
  ASSERT_TRUE(Kit::openWindow(2, 2, 3, 3, 0x1E, Kit::kSingleFrame, false));
  EXPECT_EQ(m.video().cell(2, 2).ch, 218);
  EXPECT_EQ(m.video().cell(4, 4).ch, 217);
  EXPECT_EQ(m.video().cell(3, 3).fg, 14);
  EXPECT_EQ(m.video().cell(3, 3).bg, 1);
  // Without a frame a window of one cell is allowed.
  ASSERT_TRUE(Kit::openWindow(10, 10, 1, 1, 0x70, Kit::kNoFrame, false));
  EXPECT_EQ(m.video().cell(10, 10).ch, ' ');
  EXPECT_EQ(m.video().cell(10, 10).bg, 7);
}

TEST_F(KitTest, ShadowDarkensTheCellsBelowAndRight) {
  Console::setTextMode();
  // Text on the row just below the window shows whether the shadow keeps the characters it falls
  // on.
  Console::locate(6, 1);
  Console::print({std::string(80, 'x')}, Console::stay);
  // The window covers rows 2 to 5 and columns 10 to 29. Its shadow lies on row 6 and on columns 30
  // and 31, and changes just the colour: the x stays and turns to foreground 8.
  ASSERT_TRUE(Kit::openWindow(2, 10, 4, 20, 112, Kit::kDoubleFrame, true));
  const Cell& below = m.video().cell(6, 20);
  EXPECT_EQ(below.ch, 'x');
  EXPECT_EQ(below.fg, 8);
  EXPECT_EQ(m.video().cell(6, 11).fg, 15);  // the shadow starts two columns in
  EXPECT_EQ(m.video().cell(3, 30).fg, 8);
  EXPECT_EQ(m.video().cell(3, 31).fg, 8);
  EXPECT_EQ(m.video().cell(2, 30).fg, 0);  // not beside the top row
}

TEST_F(KitTest, ClosingWindowsRestoresPixelsAndCellsExactly) {
  for (void (*mode)() : {&Console::setTextMode, &Console::setGraphicsMode}) {
    mode();
    Video& video = m.video();
    // Character and colours vary from cell to cell, so contents put back a row or a column off
    // would show.
    for (int row = 1; row <= video.rows(); ++row)
      for (int col = 1; col <= 80; ++col)
        video.putChar(row, col, std::uint8_t('A' + (row + col) % 26), std::uint8_t(col % 16),
                      std::uint8_t(row % 8));
    // Loose pixels drawn over the text: they exist in no cell's character, so restoring must bring
    // back the pixels as well as the cells.
    for (int x = 100; x < 300; ++x) video.setPixel(x, 150 + x % 7, std::uint8_t(x % 16));
    const ScreenShot before = shoot(video);
    ASSERT_TRUE(Kit::openWindow(8, 10, 10, 60, 112, Kit::kDoubleFrame, true));
    // Taken with the first window and its shadow open; closing the second must lead back to
    // exactly this, not to the empty screen.
    const ScreenShot withOne = shoot(video);
    ASSERT_TRUE(Kit::openWindow(5, 5, 8, 20, 0x4F, Kit::kSingleFrame, false));
    Kit::windowCenterText(1, "Wivorank");
    EXPECT_NE(shoot(video), withOne);
    // Windows close in reverse order of opening, the newest first.
    Kit::closeWindow();
    EXPECT_EQ(shoot(video), withOne);
    Kit::closeWindow();
    EXPECT_EQ(shoot(video), before);
    Kit::closeWindow();  // none open: nothing happens
    EXPECT_EQ(shoot(video), before);
  }
}

TEST_F(KitTest, TheFiftyFirstWindowIsRefusedAndDrawsNothing) {
  Console::setTextMode();
  // Top is at most 20 and left at most 50, so all of these windows fit on 25 rows and 80 columns
  // and a refusal can come just from the limit.
  for (int n = 0; n < Kit::kMaxWindows; ++n)
    ASSERT_TRUE(Kit::openWindow(1 + n % 20, 1 + n, 3, 10, 112, Kit::kDoubleFrame, false)) << n;
  const ScreenShot full = shoot(m.video());
  EXPECT_FALSE(Kit::openWindow(20, 60, 3, 10, 0x1F, Kit::kDoubleFrame, false));
  EXPECT_EQ(shoot(m.video()), full);
  // Closing one window frees a place for the next.
  Kit::closeWindow();
  EXPECT_TRUE(Kit::openWindow(20, 60, 3, 10, 0x1F, Kit::kDoubleFrame, false));
}

TEST_F(KitTest, WindowsThatDoNotFitAreIllegal) {
  Console::setTextMode();
  // Each case breaks one rule: top or left below 1, a last row of 24 + 3 - 1 = 26, a last column
  // of 79 + 3 - 1 = 81, a height of 1 with a frame, a width of 0, and two unknown frame numbers.
  for (const auto& [top, left, height, width, frame] : {std::tuple{0, 1, 3, 3, 2},
                                                        {1, 0, 3, 3, 2},
                                                        {24, 1, 3, 3, 2},
                                                        {1, 79, 3, 3, 2},
                                                        {1, 1, 1, 3, 2},
                                                        {1, 1, 3, 0, 0},
                                                        {1, 1, 3, 3, 3},
                                                        {1, 1, 3, 3, -1}}) {
    EXPECT_EQ(errorCodeOf([&] { Kit::openWindow(top, left, height, width, 112, frame, false); }),
              kIllegalFunctionCall)
        << top << " " << left << " " << height << " " << width << " " << frame;
  }
  // The last window that fits ends on row 25 and column 80; its shadow would fall outside the
  // screen and must not cause an error.
  EXPECT_TRUE(Kit::openWindow(23, 78, 3, 3, 112, 2, true));  // a shadow may leave the screen
}

TEST_F(KitTest, CenterTextGoesOnTheWindowLineAtTheCentredColumn) {
  Console::setTextMode();
  ASSERT_TRUE(Kit::openWindow(8, 10, 10, 60, 112, Kit::kDoubleFrame, false));
  struct Case {
    int line;
    std::string text;
    int row, col;
  };
  const Case cases[] = {
      {2, "Wivorank V6.5", 10, 33},             // 10 + (60 - 13) / 2
      {6, "Bootet mit Einstellung 1", 14, 28},  // 10 + (60 - 24) / 2
      {0, "Titel", 8, 37},                      // 10 + 55 / 2, on the top border
      {9, "", 17, 40},
  };
  for (const Case& c : cases) {
    Kit::windowCenterText(c.line, c.text);
    // For an empty text it is enough that the call raised no error; there is no first character to
    // look for.
    if (c.text.empty()) continue;
    EXPECT_EQ(m.text(c.row, c.col, int(c.text.size())), c.text) << c.text;
    // The cell to the left must not already show the first character.
    EXPECT_NE(m.video().cell(c.row, c.col - 1).ch, std::uint8_t(c.text[0])) << c.text;
    EXPECT_EQ(m.video().cell(c.row, c.col).fg, 0);
    EXPECT_EQ(m.video().cell(c.row, c.col).bg, 7);
  }
}

TEST_F(KitTest, CenterTextIsCutAtTheWindowEdges) {
  Console::setTextMode();
  ASSERT_TRUE(Kit::openWindow(3, 10, 3, 4, 112, Kit::kNoFrame, false));
  Kit::windowCenterText(1, "ABCDEFGH");  // starts at 10 + (4 - 8) / 2 = 8
  // The text would begin at column 8, two columns before the window, so A and B are cut off;
  // columns 10 to 13 show the next four characters and G and H are lost on the right.
  EXPECT_EQ(m.text(4, 10, 4), "CDEF");
  EXPECT_EQ(m.video().cell(4, 9).ch, ' ');
  EXPECT_EQ(m.video().cell(4, 9).bg, 0);
  EXPECT_EQ(m.video().cell(4, 14).ch, ' ');
  EXPECT_EQ(errorCodeOf([] { Kit::windowCenterText(3, "x"); }), kIllegalFunctionCall);
  Kit::closeWindow();
  EXPECT_EQ(errorCodeOf([] { Kit::windowCenterText(0, "x"); }), kIllegalFunctionCall);
}

TEST_F(KitTest, SystemTexts) {
  EXPECT_EQ(Kit::dosVersion(), "6.22");
  EXPECT_EQ(Kit::currentDrive(), "C:");
  EXPECT_EQ(Kit::screenRows(), 30);
  Console::setTextMode();
  EXPECT_EQ(Kit::screenRows(), 25);
}

TEST(KitSettingsTest, DosVersionComesFromTheMachineSettings) {
  MachineSettings settings;
  settings.dosVersion = "5.00";
  ScriptedMachine m({}, ScriptedMachine::kDefaultStart, settings);
  EXPECT_EQ(Kit::dosVersion(), "5.00");
}

// The file helpers on a C: drive in a temporary folder.
class KitFileTest : public ::testing::Test {
 protected:
  // Static, because it is called while the member m is still being initialised.
  static MachineSettings withDriveC(const fs::path& folder) {
    MachineSettings settings;
    settings.drives['C'] = folder;
    return settings;
  }

  // The folders are made on the host in lower case, while the tests ask for them in DOS spelling.
  // The log holds ten bytes, each equal to its offset, so a read shows from which position it
  // came.
  KitFileTest() {
    fs::create_directories(c_ / "tkv65");
    fs::create_directories(c_ / "dos");
    testing::writeBytes(c_ / "tkv65" / "wivorank.log", "0123456789");
    Kit::init();
  }

  // The folder has to be declared before the machine: m is initialised with its path, and on the
  // way out the machine is destroyed first, while the folder still exists.
  testing::TempFolder c_;
  ScriptedMachine m{{}, ScriptedMachine::kDefaultStart, withDriveC(c_.path())};
};

TEST_F(KitFileTest, FileExistsMatchesWildcardsFilesAndDirectories) {
  struct Case {
    const char* pattern;
    bool exists;
  };
  // Case does not matter, wildcards may stand in the name and the extension, and a directory
  // counts as existing. A missing folder or an unmapped drive gives false, not an error.
  for (const Case& c : {Case{"C:\\TKV65\\WIVORANK.LOG", true},
                        {"c:\\tkv65\\wivorank.log", true},
                        {"C:\\TKV65\\*.LOG", true},
                        {"C:\\TKV65\\W?VORANK.*", true},
                        {"C:\\TKV65\\*.*", true},
                        {"C:\\TKV65\\*.INI", false},
                        {"C:\\TKV65", true},
                        {"C:\\T*", true},
                        {"C:\\TKV65\\MISSING.TXT", false},
                        {"C:\\NOWHERE\\*.*", false},
                        {"Q:\\X.TXT", false}}) {
    EXPECT_EQ(Kit::fileExists(c.pattern), c.exists) << c.pattern;
  }
}

TEST_F(KitFileTest, FileExistsSeesHiddenAndSystemFiles) {
  const fs::path id = c_ / "dos" / "wivorank.id";
  testing::writeBytes(id, "x");
  const DosAttributes hidden{.hidden = true, .system = true};
  // The attributes are read back, since the host may not store them; the test is then skipped
  // instead of failing.
  if (!writeDosAttributes(id, hidden) || readDosAttributes(id) != std::optional(hidden))
    GTEST_SKIP() << "the temp file system refuses user extended attributes";
  EXPECT_TRUE(Kit::fileExists("C:\\DOS\\WIVORANK.ID"));
  EXPECT_TRUE(Kit::fileExists("C:\\DOS\\*.ID"));
}

TEST_F(KitFileTest, OpenReadLengthAndClose) {
  int handle = Kit::openFile("C:\\TKV65\\WIVORANK.LOG");
  ASSERT_NE(handle, 0);
  EXPECT_EQ(Kit::readFile(handle, 3), "012");
  EXPECT_EQ(Kit::fileLength(handle), 10);
  EXPECT_EQ(Kit::readFile(handle, 4), "3456");  // the length left the position alone
  // Three bytes are left after offset 7, so a read of ten returns those three and the next one
  // returns an empty string.
  EXPECT_EQ(Kit::readFile(handle, 10), "789");
  EXPECT_EQ(Kit::readFile(handle, 10), "");
  Kit::closeFile(handle);
  // closeFile sets the caller's variable to 0, the same value that stands for a failed open.
  EXPECT_EQ(handle, 0);
  // 5 is no open handle here. Closing it raises no error and just sets it to 0, unlike reading
  // from an unknown handle.
  int closed = 5;
  Kit::closeFile(closed);
  EXPECT_EQ(closed, 0);
}

TEST_F(KitFileTest, OpenCreatesAMissingFileEmptyInLowerCase) {
  // Opening a missing file creates it, so a non-zero handle does not prove that the file was there
  // before; fileExists answers that without creating anything.
  int handle = Kit::openFile("C:\\DOS\\WIVORANK.ID");
  ASSERT_NE(handle, 0);
  EXPECT_EQ(Kit::fileLength(handle), 0);
  EXPECT_EQ(Kit::readFile(handle, 8), "");
  Kit::closeFile(handle);
  EXPECT_TRUE(fs::is_regular_file(c_ / "dos" / "wivorank.id"));
}

TEST_F(KitFileTest, OpenFailsWithZero) {
  // A missing folder, a directory, an unmapped drive and a name with a wildcard: these give 0
  // where other misuse raises an error, so callers have to check the handle.
  for (const char* path : {"C:\\NOWHERE\\X.TXT", "C:\\TKV65", "Q:\\X.TXT", "C:\\BAD*.TXT"})
    EXPECT_EQ(Kit::openFile(path), 0) << path;
}

TEST_F(KitFileTest, HandlesAreDistinctAndUnknownOnesAreIllegal) {
  int first = Kit::openFile("C:\\TKV65\\WIVORANK.LOG");
  int second = Kit::openFile("C:\\TKV65\\WIVORANK.LOG");
  EXPECT_NE(first, 0);
  EXPECT_NE(second, 0);
  EXPECT_NE(first, second);
  // Both handles refer to the same file but keep their own positions, so each starts at the first
  // byte.
  EXPECT_EQ(Kit::readFile(second, 2), "01");
  EXPECT_EQ(Kit::readFile(first, 2), "01");
  // Copied first, because closeFile sets the variable to 0 and the old number would be lost.
  const int stale = first;
  Kit::closeFile(first);
  EXPECT_EQ(errorCodeOf([&] { Kit::readFile(stale, 1); }), kIllegalFunctionCall);
  EXPECT_EQ(errorCodeOf([&] { Kit::fileLength(stale); }), kIllegalFunctionCall);
  // The handle is still open; the negative length alone is the error.
  EXPECT_EQ(errorCodeOf([&] { Kit::readFile(second, -1); }), kIllegalFunctionCall);
  Kit::closeFile(second);
}

TEST_F(KitFileTest, ReadOnlyFileStillOpensForReading) {
  const fs::path file = c_ / "tkv65" / "wivorank.log";
  // Removes write permission for owner, group and others, so an open that insisted on writing
  // would fail for an ordinary user.
  fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  int handle = Kit::openFile("C:\\TKV65\\WIVORANK.LOG");
  ASSERT_NE(handle, 0);
  EXPECT_EQ(Kit::readFile(handle, 2), "01");
  Kit::closeFile(handle);
}

}  // namespace
}  // namespace wv
