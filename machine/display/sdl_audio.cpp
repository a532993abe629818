#include "machine/display/sdl_audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <span>

namespace wv {
namespace {

constexpr int kWantedRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr std::int16_t kAmplitude = 6000;

// Sound libraries report a missing device on standard error; a terminal display would show
// it over the picture, and no device simply means silence.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(dup(STDERR_FILENO)) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      dup2(null, STDERR_FILENO);
      close(null);
    }
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(const Speaker& speaker) {
  QuietStandardError quiet;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, "Wivorank");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  SDL_AudioSpec wanted{};
  wanted.freq = kWantedRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = &SdlAudio::fill;
  std::unique_ptr<SdlAudio> audio(new SdlAudio(speaker));
  wanted.userdata = audio.get();
  SDL_AudioSpec obtained{};
  audio->device_ =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audio->device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  audio->sampleRate_ = obtained.freq;
  audio->renderer_ = ToneRenderer(obtained.freq, kAmplitude);
  audio->latency_ = 2.0 * obtained.samples / obtained.freq;
  SDL_PauseAudioDevice(audio->device_, 0);
  return audio;
}

SdlAudio::SdlAudio(const Speaker& speaker)
    : speaker_(speaker), renderer_(kWantedRate, kAmplitude) {}

SdlAudio::~SdlAudio() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL SdlAudio::fill(void* self, Uint8* stream, int length) {
  static_cast<SdlAudio*>(self)->fill(reinterpret_cast<std::int16_t*>(stream),
                                     length / int(sizeof(std::int16_t)));
}

void SdlAudio::fill(std::int16_t* samples, int count) {
  // The device plays this buffer a little later; reading the tones that far behind the
  // clock means that every tone is already queued when its samples are made, however short.
  const double target = clock_.monotonic() - latency_;
  if (next_ < 0 || std::abs(target - next_) > 0.25) {
    next_ = target;
  } else {
    next_ += (target - next_) * 0.05;  // follow the clock without an audible jump
  }
  renderer_.render(speaker_, next_, std::span<std::int16_t>(samples, std::size_t(count)));
  next_ += double(count) / sampleRate_;
}

}  // namespace wv
