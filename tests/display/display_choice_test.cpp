/*
 * Checks which display makeDisplay returns, by telling its type with a cast to HeadlessDisplay or
 * by the runtime_error it throws. The tests of the default set the display variables through
 * ScopedEnvironment before they call it, so the host's own session has no say. Those whose result
 * depends on a terminal skip themselves when run on one.
 */
#include "machine/display/display_choice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <stdexcept>

#include "machine/display/headless.h"
#include "tests/support/scoped_environment.h"

namespace wv {
namespace {

using testing::ScopedEnvironment;

// Input and output must both be terminals; redirecting either one is enough for the tests below to
// run.
bool onATerminal() {
  return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

TEST(DisplayChoiceTest, HeadlessByName) {
  const auto display = makeDisplay("headless");
  EXPECT_NE(dynamic_cast<HeadlessDisplay*>(display.get()), nullptr);
}

TEST(DisplayChoiceTest, AnUnknownNameIsRefusedWithTheNamesThatExist) {
  try {
    makeDisplay("vga");
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "unknown display \"vga\" (sdl, terminal or headless)");
  }
}

TEST(DisplayChoiceTest, WithoutDisplayServerAndTerminalTheDefaultIsHeadless) {
  if (onATerminal()) GTEST_SKIP() << "the tests run on a terminal";
  ScopedEnvironment x11("DISPLAY", std::nullopt), wayland("WAYLAND_DISPLAY", std::nullopt);
  EXPECT_FALSE(displayServerNamed());
  const auto display = makeDisplay();
  EXPECT_NE(dynamic_cast<HeadlessDisplay*>(display.get()), nullptr);
}

TEST(DisplayChoiceTest, ADisplayServerThatIsNotThereFallsThrough) {
  if (onATerminal()) GTEST_SKIP() << "the tests run on a terminal";
  ScopedEnvironment x11("DISPLAY", ":97"), wayland("WAYLAND_DISPLAY", std::nullopt);
  // SDL knows no driver of this name, so its video cannot start whatever the host has at :97.
  ScopedEnvironment driver("SDL_VIDEODRIVER", "no-such-driver");
  // Naming a server and reaching it are separate questions: this is true although the choice below
  // still ends at headless.
  EXPECT_TRUE(displayServerNamed());
  const auto display = makeDisplay();
  EXPECT_NE(dynamic_cast<HeadlessDisplay*>(display.get()), nullptr);
}

TEST(DisplayChoiceTest, TheTerminalDisplayNeedsATerminal) {
  if (onATerminal()) GTEST_SKIP() << "the tests run on a terminal";
  EXPECT_THROW(makeDisplay("terminal"), std::runtime_error);
}

}  // namespace
}  // namespace wv
