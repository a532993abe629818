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
// the next frame slot, and the display's wait for input ends at that slot to draw it.
class FramePacer {
 public:
  explicit FramePacer(double hz = 60) { setRate(hz); }
  void setRate(double hz) { interval_ = 1 / std::clamp(hz, 1.0, 1000.0); }

  // Whether a changed picture is drawn at `now`, which then takes the slot; too soon, and the
  // frame waits for the next slot.
  bool takeSlot(double now) {
    waiting_ = now < last_ + interval_;
    if (!waiting_) last_ = now;
    return !waiting_;
  }
  // The picture is as last drawn: no frame waits.
  void nothingToShow() { waiting_ = false; }
  // How long a display may wait for input at `now`: `seconds`, or less to draw a waiting frame.
  double waitLimit(double now, double seconds) const {
    return waiting_ ? std::min(seconds, last_ + interval_ - now) : seconds;
  }

 private:
  double interval_ = 1.0 / 60;
  double last_ = -1e9;
  bool waiting_ = false;
};

}  // namespace wv
