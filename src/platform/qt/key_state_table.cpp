#include "platform/qt/key_state_table.h"

#include "platform/keys.h"

namespace tesselor::platform::qt {
namespace {

bool InRange(int virtualKey) {
  return virtualKey > 0 && virtualKey < vk::kKeyCount;
}

}  // namespace

void KeyStateTable::Press(int virtualKey) {
  if (InRange(virtualKey)) states_[virtualKey] = vk::kDownBit | vk::kPressedBit;
}

void KeyStateTable::Release(int virtualKey) {
  if (InRange(virtualKey)) states_[virtualKey] &= static_cast<uint16_t>(~vk::kDownBit);
}

uint16_t KeyStateTable::Query(int virtualKey) {
  if (!InRange(virtualKey)) return 0;
  const uint16_t state = states_[virtualKey];
  states_[virtualKey] &= static_cast<uint16_t>(~vk::kPressedBit);
  return state;
}

}  // namespace tesselor::platform::qt
