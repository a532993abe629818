#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "machine/program.h"

namespace wv {

struct Session;
class Step;

// A screen of the shell: it runs until it hands control on and returns where to go next.
using Screen = std::function<Step(Session&)>;

// Where a screen hands control: the next screen, or an outcome that ends the shell run.
// Screens never call screens that do not return; the run loop executes the steps, so the
// stack stays flat however long the session runs.
class Step {
 public:
  static Step to(Screen screen) { return Step(std::move(screen)); }
  static Step end(ProgramOutcome outcome) { return Step(std::move(outcome)); }

  bool ends() const { return outcome_.has_value(); }
  const ProgramOutcome& outcome() const { return *outcome_; }
  Screen& screen() { return screen_; }

 private:
  explicit Step(Screen screen) : screen_(std::move(screen)) {}
  explicit Step(ProgramOutcome outcome) : outcome_(std::move(outcome)) {}

  Screen screen_;
  std::optional<ProgramOutcome> outcome_;
};

}  // namespace wv
