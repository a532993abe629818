/*
 * Renders the speaker's tones as 16-bit samples, keeping phase and frequency between calls so that
 * consecutive buffers join.
 */
#include "machine/display/tone_renderer.h"

#include "machine/speaker.h"

namespace wv {

void ToneRenderer::render(const Speaker& speaker, double start, std::span<std::int16_t> out) {
  const double step = 1.0 / sampleRate_;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const int hz = speaker.frequencyAt(start + double(i) * step).value_or(0);
    if (hz != hz_ && hz_ == 0) phase_ = 0;
    hz_ = hz;
    if (hz <= 0 || 2 * hz > sampleRate_) {
      out[i] = 0;
      continue;
    }
    out[i] = phase_ < 0.5 ? amplitude_ : std::int16_t(-amplitude_);
    phase_ += hz * step;
    // Drops only the whole periods: 1.02 becomes 0.02, which keeps the pitch exact.
    if (phase_ >= 1) phase_ -= int(phase_);
  }
}

}  // namespace wv
