#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace wv {

// A tone on the machine's steady time line (seconds).
struct ScheduledTone {
  int hz = 0;
  std::int64_t steps = 0;  // duration in 1/32 clock tick
  double start = 0;
  double end = 0;
};

// The speaker's background tone queue. Tones play one after another from the moment they
// are queued; the audio device reads the schedule from its own thread.
class Speaker {
 public:
  static constexpr std::size_t kCapacity = 32;

  // Queues a tone of `durationTicks` clock ticks, counted in steps of 1/32 tick (at least
  // one step). False when the queue is full at `now`.
  bool queue(int hz, double durationTicks, double now);
  // Stops the sound and empties the queue.
  void stop(double now);
  // Tones queued or playing at `now`.
  std::size_t pending(double now) const;
  // When the oldest pending tone ends (room for one more).
  double roomAt(double now) const;
  // The frequency sounding at time `t`, if any.
  std::optional<int> frequencyAt(double t) const;
  // Every tone ever queued, for tests.
  std::vector<ScheduledTone> history() const;

 private:
  void dropFinished(double now) const;

  mutable std::mutex mutex_;
  mutable std::deque<ScheduledTone> queue_;
  std::vector<ScheduledTone> history_;
};

}  // namespace wv
