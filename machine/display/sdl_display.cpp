#include "machine/display/sdl_display.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "machine/display/frame_painter.h"
#include "machine/machine.h"

namespace wv {
namespace {

constexpr int kPictureWidth = 640, kPictureHeight = 480;
constexpr int kTitleBarAllowance = 64;  // window decorations the usable bounds do not include

[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(fmt::format("SDL: {}: {}", what, SDL_GetError()));
}

// The largest whole multiple of the picture that fits the desktop, decorations included.
int initialScale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return std::max(
      1, std::min(usable.w / kPictureWidth, (usable.h - kTitleBarAllowance) / kPictureHeight));
}

// X11 and the offscreen driver put just the changed rectangles of a window's surface on the
// screen; SDL's default there would upload the whole surface to a GL texture and repaint the
// window on every update, which without a GPU costs more than all the rest of the program.
// The environment variable SDL_FRAMEBUFFER_ACCELERATION still decides where it is set.
void preferOwnFramebuffer() {
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (driver == "x11" || driver == "offscreen") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

PictureRect pictureIn(const SDL_Surface& pixels, const Video& video) {
  return fitPicture(pixels.w, pixels.h, video.width(), video.height());
}

}  // namespace

SdlDisplay::SdlDisplay() {
  // Signals end the program as they end any other; the window is not a terminal to restore.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, "Wivorank");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot start the video");
  preferOwnFramebuffer();
  const int scale = initialScale();
  window_ = SDL_CreateWindow("Wivorank", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kPictureWidth * scale, kPictureHeight * scale,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    close();
    fail("cannot open the window");
  }
  SDL_SetWindowMinimumSize(window_, kPictureWidth, kPictureHeight);
  if (!SDL_GetWindowSurface(window_)) {
    close();
    fail("cannot draw into the window");
  }
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0 &&
      mode.refresh_rate > 0)
    pacer_.setRate(mode.refresh_rate);
  SDL_ShowCursor(SDL_DISABLE);  // the machine draws its own pointer
  SDL_StartTextInput();
}

SdlDisplay::~SdlDisplay() {
  close();
}

void SdlDisplay::close() {
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlDisplay::pump(Machine& machine) {
  mouseFeed_.beginPump(machine.mouse());
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (keyboard_.handle(event, machine.keyboard(), machine.memory(), machine.now())) continue;
    switch (event.type) {
      case SDL_QUIT:
        throw PowerOff{};
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) throw PowerOff{};
        handleWindowEvent(event.window);
        break;
      case SDL_MOUSEMOTION:
        moveMouse(machine, event.motion.x, event.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        moveMouse(machine, event.button.x, event.button.y);
        if (event.button.button == SDL_BUTTON_LEFT || event.button.button == SDL_BUTTON_RIGHT)
          mouseFeed_.button(
              machine.mouse(),
              event.button.button == SDL_BUTTON_LEFT ? MouseButton::Left : MouseButton::Right,
              event.type == SDL_MOUSEBUTTONDOWN);
        break;
      // SDL may keep the window's surface in a texture, which these lose.
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        dirty_ = true;
        break;
      default:
        break;
    }
  }
  keyboard_.repeat(machine.keyboard(), machine.now());
}

void SdlDisplay::handleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      keyboard_.reset();
      break;
    case SDL_WINDOWEVENT_LEAVE:
      hostPointer_.reset();
      break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: {
      SDL_DisplayMode mode;
      if (SDL_GetCurrentDisplayMode(event.data1, &mode) == 0 && mode.refresh_rate > 0)
        pacer_.setRate(mode.refresh_rate);
      dirty_ = true;
      break;
    }
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
      dirty_ = true;
      break;
    default:
      break;
  }
}

SDL_Surface& SdlDisplay::surface() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);  // made anew after a resize
  if (!surface) fail("cannot draw into the window");
  return *surface;
}

void SdlDisplay::moveMouse(Machine& machine, int x, int y) {
  // Mouse events count in window points, the picture in surface pixels (more on HiDPI).
  int windowWidth = 1, windowHeight = 1;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  const SDL_Surface& pixels = surface();
  const PicturePoint point =
      picturePointAt(pictureIn(pixels, machine.video()), x * pixels.w / std::max(1, windowWidth),
                     y * pixels.h / std::max(1, windowHeight));
  hostPointer_ = point;
  mouseFeed_.move(machine.mouse(), mouseCellOfPixel(point.x, point.y));
}

SdlDisplay::Overlay SdlDisplay::overlayOf(Machine& machine) const {
  const Mouse& mouse = machine.mouse();
  if (!mouse.present() || !mouse.pointerShown()) return {};
  // The pointer follows the host pointer smoothly inside the machine's cell; where the
  // machine holds it elsewhere (confined), it sits at the corner of its cell.
  const MouseCell cell{mouse.row(), mouse.col()};
  if (hostPointer_ && mouseCellOfPixel(hostPointer_->x, hostPointer_->y) == cell)
    return {hostPointer_};
  return {PicturePoint{(cell.col - 1) * 8, (cell.row - 1) * 8}};
}

void SdlDisplay::draw(Machine& machine, const Overlay& overlay) {
  const Video& video = machine.video();
  SDL_Surface& pixels = surface();
  composeFrame(video, overlay.pointer, frame_);
  const Layout layout{&pixels, pixels.w, pixels.h, pictureIn(pixels, video)};
  const bool whole = dirty_ || layout != painted_;
  if (whole) {
    shownFrame_.forget();
    SDL_FillRect(&pixels, nullptr, SDL_MapRGB(pixels.format, 0, 0, 0));
  }
  const std::vector<SDL_Rect> rects =
      paintFrame(pixels, layout.picture, frame_, shownFrame_.show(frame_));
  painted_ = layout;
  if (whole)
    SDL_UpdateWindowSurface(window_);
  else if (!rects.empty())
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
}

void SdlDisplay::present(Machine& machine) {
  if (hidden_) return;
  const Overlay overlay = overlayOf(machine);
  if (!dirty_ && machine.video().revision() == shownRevision_ && overlay == shownOverlay_) {
    pacer_.nothingToShow();
    return;
  }
  if (!pacer_.takeSlot(steadyNow())) return;
  draw(machine, overlay);
  shownRevision_ = machine.video().revision();
  shownOverlay_ = overlay;
  dirty_ = false;
}

void SdlDisplay::waitForInput(Machine& machine, double seconds) {
  double limit = pacer_.waitLimit(steadyNow(), std::min(seconds, 3600.0));
  if (const auto due = keyboard_.nextRepeat()) limit = std::min(limit, *due - machine.now());
  if (limit <= 0) return;
  SDL_WaitEventTimeout(nullptr, int(std::ceil(limit * 1000)));
}

void SdlDisplay::releaseConsole() {
  SDL_HideWindow(window_);
  hidden_ = true;
  keyboard_.reset();
}

void SdlDisplay::reclaimConsole() {
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  hidden_ = false;
  dirty_ = true;
}

void SdlDisplay::setKeyRepeat(int rate, int delay) {
  keyboard_.setRepeatTiming(RepeatTiming::fromMode(rate, delay));
}

}  // namespace wv
