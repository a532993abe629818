#pragma once

#include <SDL_surface.h>
#include <SDL_video.h>

#include <cstdint>
#include <optional>

#include "machine/display/display.h"
#include "machine/display/frame.h"
#include "machine/display/frame_pacer.h"
#include "machine/display/mouse_feed.h"
#include "machine/display/picture_fit.h"
#include "machine/display/sdl_keyboard.h"
#include "machine/display/shown_frame.h"

namespace wv {

class Video;

// The machine's screen in an SDL window titled "Wivorank": the picture scaled by a whole
// factor and letterboxed, the keyboard as a PC keyboard, the mouse in 8 x 8 cells with the
// pointer drawn while the kit shows it. Closing the window powers the machine off.
// The picture is painted into the window's surface, and only the rows that changed since the
// last frame: an idle menu changes a few small areas a second.
class SdlDisplay : public Display {
 public:
  // Opens the window; throws std::runtime_error when SDL cannot show one.
  SdlDisplay();
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  void pump(Machine& machine) override;
  void waitForInput(Machine& machine, double seconds) override;
  void present(Machine& machine) override;
  // The window is hidden while a host program runs.
  void releaseConsole() override;
  void reclaimConsole() override;
  void setKeyRepeat(int rate, int delay) override;

 private:
  // What a frame shows besides the video: where the pointer is drawn, if it is.
  struct Overlay {
    std::optional<PicturePoint> pointer;
    bool operator==(const Overlay&) const = default;
  };

  void handleWindowEvent(const SDL_WindowEvent& event);
  void moveMouse(Machine& machine, int x, int y);
  Overlay overlayOf(Machine& machine) const;
  // The window's pixels; throws std::runtime_error when SDL has none.
  SDL_Surface& surface();
  void draw(Machine& machine, const Overlay& overlay);
  void close();

  // Where the last frame was painted: a change means the window's pixels are all to be made.
  struct Layout {
    const SDL_Surface* surface = nullptr;
    int width = 0, height = 0;
    PictureRect picture;
    bool operator==(const Layout&) const = default;
  };

  SDL_Window* window_ = nullptr;
  Frame frame_;
  ShownFrame shownFrame_;
  Layout painted_;

  SdlKeyboard keyboard_;
  MouseFeed mouseFeed_;
  std::optional<PicturePoint> hostPointer_;  // the host pointer over the picture

  FramePacer pacer_;
  bool dirty_ = true;  // the window needs a frame whatever the video did
  bool hidden_ = false;
  std::uint64_t shownRevision_ = 0;
  Overlay shownOverlay_;
};

}  // namespace wv
