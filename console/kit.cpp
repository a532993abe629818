/*
 * Turns mouse presses into keys and answers questions about the pointer, the screen and the
 * system, all on the bound machine. Functions that report input pump it first, so they see its
 * latest state. Click fields sit in the machine's KitState and are numbered from 1 by their place
 * in the vector. pollInput matches an untaken left press against them and pushes the hit field's
 * key into the keyboard buffer, where an ordinary key read finds it.
 */
#include "console/kit.h"

#include "console/kit_state.h"
#include "console/machine_bound.h"
#include "machine/runtime_error.h"

namespace wv {
namespace {

// More than any mouse grid has: confines to the whole grid.
constexpr int kWholeGrid = 1000;

// A nonzero low byte wins and the high byte is dropped: 0x1C0D gives the single character 13,
// while 0x4B00 gives extendedKey(0x4B).
KeyString keyOfCode(int code) {
  const int character = code & 0xFF;
  if (character != 0) return KeyString(1, char(character));
  return extendedKey((code >> 8) & 0xFF);
}

// The reference points into the vector, so it must not be kept across addClickField or init.
ClickField& clickField(int number) {
  std::vector<ClickField>& fields = kitState().clickFields;
  if (number < 1 || number > int(fields.size()))
    raiseError(kIllegalFunctionCall, "no such click field");
  return fields[std::size_t(number - 1)];
}

// The field that a press at (row, col) hits among the fields asked for, if any.
const ClickField* fieldHit(int field, int row, int col) {
  if (field != Kit::kAllFields) {
    // Indexed without a check here: pollInput has already sent the number through clickField.
    const ClickField& only = kitState().clickFields[std::size_t(field - 1)];
    return only.contains(row, col) ? &only : nullptr;
  }
  // Where fields overlap, the one added first wins.
  for (const ClickField& candidate : kitState().clickFields)
    if (candidate.contains(row, col)) return &candidate;
  return nullptr;
}

// Comparing the state before and after means that repeated calls, such as one per poll, touch the
// video only when the visibility really changes.
void setPointerShown(bool shown) {
  Mouse& mouse = machine().mouse();
  const bool before = mouse.pointerShown();
  mouse.setShown(shown);
  if (mouse.pointerShown() != before) machine().video().touch();
}

}  // namespace

KitState& kitState() {
  return stateOfBoundMachine<KitState>();
}

namespace Kit {

void init() {
  // This also destroys the HostFile objects still held and forgets open windows without restoring
  // what they covered.
  kitState() = KitState{};
  Mouse& mouse = machine().mouse();
  // Hidden before it is forbidden, because setPointerShown touches the video on a change and the
  // bare setAllowed below does not.
  setPointerShown(false);
  mouse.setAllowed(false);
  mouse.confine(1, 1, kWholeGrid, kWholeGrid);
  mouse.takePress(MouseButton::Left);
  mouse.takePress(MouseButton::Right);
}

int addClickField(int top, int left, int height, int width, int keyCode) {
  std::vector<ClickField>& fields = kitState().clickFields;
  if (fields.size() >= kMaxClickFields) return 0;
  fields.push_back({top, left, height, width, keyCode});
  return int(fields.size());
}

void setClickField(int number, int top, int left, int height, int width, int keyCode) {
  clickField(number) = {top, left, height, width, keyCode};
}

bool pollInput(int field) {
  if (field != kAllFields) clickField(field);  // error 5 for a field that does not exist
  Machine& m = machine();
  m.pumpInput();
  Mouse& mouse = m.mouse();
  if (mouse.allowed()) setPointerShown(true);
  const MousePress press = mouse.lastPress(MouseButton::Left);
  if (mouse.present() && press.count > 0) {
    // A press outside the fields asked for stays untaken, so takePress or a later poll can still
    // use it.
    if (const ClickField* hit = fieldHit(field, press.row, press.col)) {
      mouse.takePress(MouseButton::Left);
      m.keyboard().push(keyOfCode(hit->keyCode));
    }
  }
  // Checked after the push, so that a key queued by a click counts in this same poll.
  const bool keyWaits = m.keyboard().waiting();
  if (!keyWaits) m.idle();
  return keyWaits;
}

void flushKeyboard() {
  machine().keyboard().flush();
}

void allowMouseCursor(bool allowed) {
  Mouse& mouse = machine().mouse();
  const bool before = mouse.pointerShown();
  mouse.setAllowed(allowed);
  if (mouse.pointerShown() != before) machine().video().touch();
}

void showMouse() {
  setPointerShown(true);
}

// A click belongs to the screen that showed the pointer: presses not taken yet are dropped.
void hideMouse() {
  setPointerShown(false);
  Mouse& mouse = machine().mouse();
  mouse.takePress(MouseButton::Left);
  mouse.takePress(MouseButton::Right);
}

void waitMouseRelease() {
  Machine& m = machine();
  for (;;) {
    m.pumpInput();
    if (!m.mouse().present() || !m.mouse().anyDown()) return;
    m.idle();
  }
}

void limitMouse(int top, int left, int height, int width) {
  machine().mouse().confine(top, left, height, width);
}

MousePress lastPress() {
  machine().pumpInput();
  const Mouse& mouse = machine().mouse();
  if (!mouse.present()) return MousePress{};
  return mouse.lastPress(MouseButton::Left);
}

std::optional<MousePress> takePress() {
  machine().pumpInput();
  Mouse& mouse = machine().mouse();
  if (!mouse.present() || mouse.lastPress(MouseButton::Left).count == 0) return std::nullopt;
  return mouse.takePress(MouseButton::Left);
}

bool rightButtonDown() {
  machine().pumpInput();
  Mouse& mouse = machine().mouse();
  if (!mouse.present()) return false;
  // Taken even while the button is down; otherwise a press already reported as held would be
  // reported once more after the release.
  const bool clicked = mouse.takePress(MouseButton::Right).count > 0;
  return mouse.down(MouseButton::Right) || clicked;
}

CellPosition mousePosition() {
  machine().pumpInput();
  const Mouse& mouse = machine().mouse();
  if (!mouse.present()) return CellPosition{};
  return {mouse.row(), mouse.col()};
}

int screenRows() {
  return machine().video().rows();
}

std::string dosVersion() {
  return machine().settings().dosVersion;
}

std::string currentDrive() {
  return {machine().drives().currentDrive(), ':'};
}

}  // namespace Kit
}  // namespace wv
