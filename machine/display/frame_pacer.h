#pragma once

#include <algorithm>
#include <chrono>

namespace wv {

// Seconds on the host's steady clock: displays pace frames in real time, whatever clock the
// machine runs on.
inline double steadyNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Shows frames at most at the screen's refresh rate: a change that comes sooner waits for
// the next frame slot.
class FramePacer {
 public:
  explicit FramePacer(double hz = 60) { setRate(hz); }
  void setRate(double hz) { interval_ = 1 / std::clamp(hz, 1.0, 1000.0); }

  bool ready(double now) const { return now >= last_ + interval_; }
  void shown(double now) { last_ = now; }
  double nextSlot() const { return last_ + interval_; }

 private:
  double interval_ = 1.0 / 60;
  double last_ = -1e9;
};

}  // namespace wv
