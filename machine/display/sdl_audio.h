#pragma once

#include <SDL_audio.h>

#include <memory>

#include "machine/clock.h"
#include "machine/display/tone_renderer.h"

namespace wv {

class Speaker;

// Plays the speaker's tone queue through the host's sound device, whatever the display. The
// tones are read on the real clock's time line, so the machine must run on it.
class SdlAudio {
 public:
  // Starts playing; nullptr, and silence, when there is no sound device. The speaker must
  // outlive the player.
  static std::unique_ptr<SdlAudio> open(const Speaker& speaker);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  int sampleRate() const { return sampleRate_; }

 private:
  explicit SdlAudio(const Speaker& speaker);
  static void SDLCALL fill(void* self, Uint8* stream, int length);
  void fill(std::int16_t* samples, int count);

  const Speaker& speaker_;
  int sampleRate_ = 0;
  double latency_ = 0;
  Clock clock_ = Clock::real();
  ToneRenderer renderer_;
  double next_ = -1;  // the machine time of the next sample
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace wv
