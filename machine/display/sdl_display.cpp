#include "machine/display/sdl_display.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "machine/display/frame.h"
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

}  // namespace

SdlDisplay::SdlDisplay() {
  // Signals end the program as they end any other; the window is not a terminal to restore.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_APP_NAME, "Wivorank");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot start the video");
  const int scale = initialScale();
  window_ = SDL_CreateWindow("Wivorank", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kPictureWidth * scale, kPictureHeight * scale,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    close();
    fail("cannot open the window");
  }
  SDL_SetWindowMinimumSize(window_, kPictureWidth, kPictureHeight);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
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
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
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
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = nullptr;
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

PictureRect SdlDisplay::pictureRect(const Video& video) const {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  return fitPicture(width, height, video.width(), video.height());
}

void SdlDisplay::moveMouse(Machine& machine, int x, int y) {
  // Mouse events count in window points, the picture in output pixels (more on HiDPI).
  int windowWidth = 1, windowHeight = 1, outputWidth = 1, outputHeight = 1;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  const PicturePoint point =
      picturePointAt(pictureRect(machine.video()), x * outputWidth / std::max(1, windowWidth),
                     y * outputHeight / std::max(1, windowHeight));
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

void SdlDisplay::ensureTexture(const Video& video) {
  if (texture_ && textureWidth_ == video.width() && textureHeight_ == video.height()) return;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               video.width(), video.height());
  if (!texture_) fail("cannot make the picture's texture");
  textureWidth_ = video.width();
  textureHeight_ = video.height();
}

void SdlDisplay::draw(Machine& machine, const Overlay& overlay) {
  const Video& video = machine.video();
  ensureTexture(video);
  renderFrame(video, frame_);
  if (overlay.pointer)
    drawPointer(frame_, video.width(), video.height(), overlay.pointer->x, overlay.pointer->y);
  SDL_UpdateTexture(texture_, nullptr, frame_.data(), video.width() * 4);
  const PictureRect rect = pictureRect(video);
  const SDL_Rect target{rect.x, rect.y, rect.width, rect.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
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
