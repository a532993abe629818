#pragma once

#include <filesystem>
#include <limits>

namespace wv {

class Machine;

// Shows the machine's video to a person and takes their keyboard and mouse.
class Display {
 public:
  virtual ~Display() = default;

  // Moves host input that has arrived into the machine's keyboard and mouse. Throws
  // PowerOff when the person closed the window.
  virtual void pump(Machine& machine) = 0;
  // Waits in real time until input may have arrived or `seconds` have passed.
  virtual void waitForInput(Machine& machine, double seconds) = 0;
  // Shows the video if it changed since the last frame.
  virtual void present(Machine& machine) = 0;
  // Hands the console to a host program, and takes it back after.
  virtual void releaseConsole() {}
  virtual void reclaimConsole() {}
  // The keyboard's repeat setting (MODE CON RATE=r DELAY=d), for displays that repeat keys.
  virtual void setKeyRepeat(int /*rate*/, int /*delay*/) {}
  // Writes the picture as it is now as a PNG file (the same on every display).
  virtual void screenshot(Machine& machine, const std::filesystem::path& file);
};

// Ends the machine the way a power cut would: thrown out of any wait or input read.
struct PowerOff {};

}  // namespace wv
