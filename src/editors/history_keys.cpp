#include "editors/history_keys.h"

#include "platform/key_down.h"
#include "platform/keys.h"

namespace tesselor {

namespace vk = platform::vk;

bool HandleHistoryKeys(platform::Platform& platform, ViewState& view, HistoryKeyState& keys,
                       EditHistory& history) {
  const bool ctrl = platform::KeyDown(platform, vk::kControl);
  const bool z = ctrl && platform::KeyDownOrTapped(platform, 'Z');
  const bool y = ctrl && platform::KeyDownOrTapped(platform, 'Y');
  if (!z && !y) {
    keys.latch = false;
    return false;
  }
  if (!keys.latch) {
    if (y || platform::KeyDown(platform, vk::kShift)) {
      history.Redo();
    } else {
      history.Undo();
    }
  }
  keys.latch = true;
  // The editors' keys see a press already taken: Z (and the letters held with it) wait for
  // their release.
  view.keyLatch = 1;
  return true;
}

}  // namespace tesselor
