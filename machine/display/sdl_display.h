#pragma once

#include <SDL_render.h>
#include <SDL_video.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "machine/display/display.h"
#include "machine/display/frame_pacer.h"
#include "machine/display/mouse_feed.h"
#include "machine/display/picture_fit.h"
#include "machine/display/sdl_keyboard.h"

namespace wv {

class Video;

// The machine's screen in an SDL window titled "Wivorank": the picture scaled by a whole
// factor and letterboxed, the keyboard as a PC keyboard, the mouse in 8 x 8 cells with the
// pointer drawn while the kit shows it. Closing the window powers the machine off.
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
  PictureRect pictureRect(const Video& video) const;
  void ensureTexture(const Video& video);
  void draw(Machine& machine, const Overlay& overlay);
  void close();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  std::vector<std::uint32_t> frame_;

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
