#pragma once

#include <cstdint>
#include <span>

namespace wv {

class Speaker;

// The speaker's tones as square waves, sample by sample along the machine's time line.
class ToneRenderer {
 public:
  ToneRenderer(int sampleRate, std::int16_t amplitude)
      : sampleRate_(sampleRate), amplitude_(amplitude) {}

  // Fills `out` with the sound from time `start` on, one sample every 1 / sampleRate seconds.
  // The wave runs on without a jump from one call to the next; every tone starts at the
  // beginning of a period, and tones above half the sample rate, which it cannot carry, are
  // left out.
  void render(const Speaker& speaker, double start, std::span<std::int16_t> out);

 private:
  int sampleRate_;
  std::int16_t amplitude_;
  double phase_ = 0;  // within the period, 0 to 1
  int hz_ = 0;        // the tone of the previous sample, 0 for silence
};

}  // namespace wv
