/*
 * Schedules tones back to back on a time line in seconds that the callers supply. Finished tones
 * are dropped when queue, pending or roomAt is called, while the history keeps them. One mutex
 * guards both lists.
 */
#include "machine/speaker.h"

#include <algorithm>
#include <cmath>

#include "machine/clock.h"

namespace wv {

bool Speaker::queue(int hz, double durationTicks, double now) {
  std::lock_guard lock(mutex_);
  dropFinished(now);
  if (queue_.size() >= kCapacity) return false;
  ScheduledTone tone;
  tone.hz = hz;
  // 4.5 ticks become 144 steps; the minimum of 1 keeps a tone from having no length.
  tone.steps = std::max<std::int64_t>(1, std::llround(durationTicks * 32));
  tone.start = queue_.empty() ? now : std::max(now, queue_.back().end);
  tone.end = tone.start + double(tone.steps) / 32 / kTicksPerSecond;
  queue_.push_back(tone);
  history_.push_back(tone);
  return true;
}

void Speaker::stop(double now) {
  std::lock_guard lock(mutex_);
  for (auto& tone : queue_) {
    if (tone.start < now) tone.end = std::min(tone.end, now);
  }
  queue_.clear();
  // A sounding tone is cut at `now`; one not yet started shrinks to zero length at its start.
  for (auto& tone : history_) {
    if (tone.end > now) tone.end = std::max(tone.start, now);
  }
}

std::size_t Speaker::pending(double now) const {
  std::lock_guard lock(mutex_);
  dropFinished(now);
  return queue_.size();
}

double Speaker::roomAt(double now) const {
  std::lock_guard lock(mutex_);
  dropFinished(now);
  return queue_.empty() ? now : queue_.front().end;
}

std::optional<int> Speaker::frequencyAt(double t) const {
  std::lock_guard lock(mutex_);
  for (const auto& tone : queue_) {
    // The end is exclusive, so two adjoining tones never both match at the seam.
    if (tone.start <= t && t < tone.end) return tone.hz;
  }
  return std::nullopt;
}

std::vector<ScheduledTone> Speaker::history() const {
  std::lock_guard lock(mutex_);
  return history_;
}

// The caller must already hold mutex_.
void Speaker::dropFinished(double now) const {
  while (!queue_.empty() && queue_.front().end <= now) queue_.pop_front();
}

}  // namespace wv
