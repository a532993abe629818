#pragma once

#include "machine/display/display.h"

namespace wv {

// A display that shows nothing and takes no host input: keys and mouse come from the
// machine's script. It is what the tests run on.
class HeadlessDisplay : public Display {
 public:
  void pump(Machine& machine) override;
  // Sleeps for real on a real clock; a virtual clock is moved by the machine itself.
  void waitForInput(Machine& machine, double seconds) override;
  void present(Machine& machine) override;
};

}  // namespace wv
