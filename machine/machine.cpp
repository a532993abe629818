/*
 * Moves the emulated PC through input and time. pumpInput brings in host and scripted input; the
 * waits either advance a virtual clock or sleep in the display. idle slows down empty reads and
 * throws PowerOff once the script has run out. A MachineScope binds the machine that machine()
 * returns, and scopes must end in reverse order because each puts back the one before it.
 */
#include "machine/machine.h"

#include <algorithm>
#include <cmath>

#include "machine/display/display.h"
#include "machine/input_script.h"

namespace wv {
namespace {

Machine* current = nullptr;

}  // namespace

Machine::Machine(MachineSettings settings, Clock clock, Display& display)
    : settings_(std::move(settings)), clock_(clock), display_(&display), drives_(settings_.drives) {
  clock_.setOffset(settings_.clockOffset);
  mouse_.setGrid(60, 80);
}

Machine::~Machine() = default;

void Machine::setScript(std::unique_ptr<InputScript> script) {
  script_ = std::move(script);
}

void Machine::pumpInput() {
  display_->pump(*this);
  if (script_) script_->deliver(*this);
  display_->present(*this);
}

// With 18.2 ticks a second and 2 passes per tick a slot lasts 1 / 36.4, about 0.027 seconds. The
// max keeps a setting of 0 from dividing by zero.
double Machine::passSlot() const {
  return 1.0 / (kTicksPerSecond * std::max(1, settings_.passesPerTick));
}

void Machine::idle() {
  if (script_ && script_->ranOut(*this)) throw PowerOff{};
  const double slot = passSlot();
  // The small addition makes up for rounding: a clock that has just reached the start of a slot
  // could otherwise be counted in the one before and wait again.
  const auto slotNow = std::int64_t(std::floor(now() / slot + 1e-9));
  if (slotNow == lastEmptyReadSlot_) {
    // The slot waited for is a fresh one: its first empty read must not wait again, or a
    // loop with two reads a pass would run at half its pace.
    waitForInputUntil(double(slotNow + 1) * slot);
  } else {
    lastEmptyReadSlot_ = slotNow;
  }
}

void Machine::waitForInputUntil(double deadline) {
  if (clock_.isVirtual()) {
    // A virtual clock jumps to the script's next event if that comes before the deadline; an
    // infinite due time leaves the deadline in force.
    const double due = script_ ? script_->nextDue(*this) : deadline;
    clock_.advanceTo(std::min(deadline, due));
    return;
  }
  display_->present(*this);
  const double remaining = deadline - now();
  if (remaining > 0) display_->waitForInput(*this, remaining);
  display_->pump(*this);
}

void Machine::waitUntil(double deadline) {
  display_->present(*this);
  if (clock_.isVirtual()) {
    clock_.advanceTo(deadline);
    display_->pump(*this);
    return;
  }
  while (now() < deadline) {
    display_->waitForInput(*this, deadline - now());
    display_->pump(*this);
    display_->present(*this);
  }
}

void Machine::waitTicks(std::int64_t ticks) {
  if (ticks <= 0) return;
  // Ends on a tick boundary: 2 ticks asked for in the middle of tick 100 end at the start of tick
  // 102, less than two full ticks later.
  waitUntil(Clock::tickStart(clock_.ticks() + ticks));
}

Machine& machine() {
  return *current;
}
bool hasMachine() {
  return current != nullptr;
}

MachineScope::MachineScope(Machine& machine) : previous_(current) {
  current = &machine;
}
MachineScope::~MachineScope() {
  current = previous_;
}

}  // namespace wv
