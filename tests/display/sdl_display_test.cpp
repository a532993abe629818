#include "machine/display/sdl_display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "machine/display/frame.h"
#include "machine/display/picture_fit.h"
#include "machine/machine.h"
#include "tests/display/surface_pixels.h"
#include "tests/support/scoped_environment.h"

namespace wv {
namespace {

using testing::ScopedEnvironment;

// The window on SDL's offscreen driver, 640 x 480 at scale 1 (its desktop is 1024 x 768),
// its surface a plain one of SDL's and no GL anywhere: the GL libraries keep memory to the
// end, which the leak checker of the sanitizer build would report.
class SdlDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    try {
      display = std::make_unique<SdlDisplay>();
    } catch (const std::runtime_error& error) {
      GTEST_SKIP() << "SDL's offscreen video driver is not available: " << error.what();
    }
    machine = std::make_unique<Machine>(MachineSettings{}, Clock::virtualAt({}), *display);
    machine->video().setMode(VideoMode::Graphics);
    window = openedWindow();
    display->pump(*machine);  // the window's own events of opening
  }

  // The display's window, by the events of its opening still queued.
  static SDL_Window* openedWindow() {
    SDL_Event event;
    if (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) != 1)
      return nullptr;
    return SDL_GetWindowFromID(event.window.windowID);
  }

  static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  static void pushMouse(Uint32 type, int x, int y, Uint8 button = 0) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.x = x;
      event.button.y = y;
      event.button.button = button;
    }
    push(event);
  }

  ScopedEnvironment driver{"SDL_VIDEODRIVER", "offscreen"};
  ScopedEnvironment framebuffer{"SDL_FRAMEBUFFER_ACCELERATION", "0"};
  std::unique_ptr<SdlDisplay> display;
  std::unique_ptr<Machine> machine;
  SDL_Window* window = nullptr;
};

TEST_F(SdlDisplayTest, ClosingTheWindowPowersTheMachineOff) {
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  push(close);
  EXPECT_THROW(display->pump(*machine), PowerOff);
}

TEST_F(SdlDisplayTest, AQuitRequestPowersTheMachineOff) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_THROW(display->pump(*machine), PowerOff);
}

TEST_F(SdlDisplayTest, KeysReachTheMachinesKeyboard) {
  SDL_Event f1{};
  f1.type = SDL_KEYDOWN;
  f1.key.keysym.scancode = SDL_SCANCODE_F1;
  push(f1);
  f1.type = SDL_KEYUP;
  push(f1);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "\xC3\xBC", sizeof text.text.text);  // ü
  push(text);
  display->pump(*machine);
  EXPECT_EQ(machine->keyboard().take(), extendedKey(59));
  EXPECT_EQ(machine->keyboard().take(), KeyString(1, char(129)));
}

TEST_F(SdlDisplayTest, TheMouseLandsInTheCellUnderThePointer) {
  pushMouse(SDL_MOUSEMOTION, 100, 50);
  display->pump(*machine);
  EXPECT_EQ(machine->mouse().row(), 7);
  EXPECT_EQ(machine->mouse().col(), 13);
  pushMouse(SDL_MOUSEBUTTONDOWN, 639, 479, SDL_BUTTON_RIGHT);
  pushMouse(SDL_MOUSEBUTTONUP, 639, 479, SDL_BUTTON_RIGHT);
  display->pump(*machine);
  EXPECT_TRUE(machine->mouse().down(MouseButton::Right));  // up only at the next read
  EXPECT_EQ(machine->mouse().lastPress(MouseButton::Right).row, 60);
  EXPECT_EQ(machine->mouse().lastPress(MouseButton::Right).col, 80);
  display->pump(*machine);
  EXPECT_FALSE(machine->mouse().down(MouseButton::Right));
}

TEST_F(SdlDisplayTest, WaitingEndsWhenInputArrives) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  push(key);
  const double start = steadyNow();
  display->waitForInput(*machine, 30);
  EXPECT_LT(steadyNow() - start, 5.0);
  display->pump(*machine);
  EXPECT_EQ(machine->keyboard().take(), KeyString(1, char(27)));
}

TEST_F(SdlDisplayTest, TheWindowShowsThePictureScaledLetterboxedWithThePointer) {
  ASSERT_TRUE(window);
  SDL_SetWindowSize(window, 1300, 1000);  // text mode at scale 2, at 10, 100
  Video& video = machine->video();
  video.setMode(VideoMode::Text);
  video.setPalette0(1);  // a blue background: the black bars are the window's own
  video.putChar(1, 1, 'W', 14, 4);
  video.putChar(25, 80, '\xDB', 12);
  Mouse& mouse = machine->mouse();
  mouse.setAllowed(true);
  mouse.setShown(true);
  mouse.moveTo(3, 5);
  display->pump(*machine);
  display->present(*machine);

  const SDL_Surface* surface = SDL_GetWindowSurface(window);
  ASSERT_TRUE(surface) << SDL_GetError();
  ASSERT_EQ(surface->w, 1300);
  ASSERT_EQ(surface->h, 1000);
  Frame expected;
  composeFrame(video, PicturePoint{32, 16}, expected);  // the pointer at its cell's corner
  EXPECT_EQ(testing::firstPixelNotShowing(*surface, {10, 100, 1280, 800, 2}, expected,
                                          SDL_MapRGB(surface->format, 0, 0, 0)),
            "");
}

}  // namespace
}  // namespace wv
