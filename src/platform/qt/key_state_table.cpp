#include "platform/qt/key_state_table.h"

#include <algorithm>

#include "platform/keys.h"

namespace tesselor::platform::qt {
namespace {

bool InRange(int virtualKey) {
  return virtualKey > 0 && virtualKey < vk::kKeyCount;
}

constexpr uint16_t kUpMask = static_cast<uint16_t>(~vk::kDownBit);

}  // namespace

void KeyStateTable::Press(int virtualKey) {
  if (!InRange(virtualKey)) return;
  states_[virtualKey] = vk::kDownBit | vk::kPressedBit;
  pressStep_[virtualKey] = step_;
  releaseHeld_[virtualKey] = false;
  seenDown_[virtualKey] = false;
  activity_ = true;
}

void KeyStateTable::Release(int virtualKey) {
  if (!InRange(virtualKey)) return;
  // Pressed since the last step began and not yet seen: the coming step must see it down.
  if ((states_[virtualKey] & vk::kDownBit) != 0 && pressStep_[virtualKey] == step_ &&
      !seenDown_[virtualKey]) {
    releaseHeld_[virtualKey] = true;
    return;
  }
  states_[virtualKey] &= kUpMask;
}

uint16_t KeyStateTable::Query(int virtualKey) {
  if (!InRange(virtualKey)) return 0;
  const uint16_t state = states_[virtualKey];
  if ((state & vk::kDownBit) != 0) seenDown_[virtualKey] = true;
  states_[virtualKey] &= static_cast<uint16_t>(~vk::kPressedBit);
  return state;
}

void KeyStateTable::BeginStep() {
  // A held release goes through once a query has seen the key down or a whole step has passed
  // since its press; one held back since the last step began waits for the step beginning here.
  for (int key = 0; key < vk::kKeyCount; ++key) {
    if (!releaseHeld_[key] || (pressStep_[key] == step_ && !seenDown_[key])) continue;
    releaseHeld_[key] = false;
    states_[key] &= kUpMask;
  }
  ++step_;
}

bool KeyStateTable::AnyDown() const {
  return std::any_of(states_.begin(), states_.end(),
                     [](uint16_t s) { return (s & vk::kDownBit) != 0; });
}

bool KeyStateTable::TakeActivity() {
  const bool result = activity_ || AnyDown();
  activity_ = false;
  return result;
}

void KeyStateTable::Clear() {
  states_.fill(0);
  releaseHeld_.fill(false);
  seenDown_.fill(false);
}

}  // namespace tesselor::platform::qt
