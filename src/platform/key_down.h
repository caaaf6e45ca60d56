// Whether a key or mouse button is down now, by its virtual-key code: what the editors ask of
// the asynchronous key state every frame.
#pragma once

#include <cstdint>

#include "platform/keys.h"
#include "platform/platform.h"

namespace tesselor::platform {

inline bool KeyDown(Platform& platform, int key) {
  return (platform.AsyncKeyState(key) & vk::kDownBit) != 0;
}

// Down now, or pressed since the previous query of the key: a tap that began and ended between
// two frames (a remote desktop, an on-screen keyboard or a script sends them a few milliseconds
// apart) is never seen down, only pressed, and must still count.
// Ctrl+S, Ctrl+O and Ctrl+Q belong to the File menu (app/file_keys): while one is down the
// editors' keys do nothing.
inline bool FileShortcutDown(Platform& platform) {
  return KeyDown(platform, vk::kControl) &&
         (KeyDown(platform, 'S') || KeyDown(platform, 'O') || KeyDown(platform, 'Q'));
}

inline bool KeyDownOrTapped(Platform& platform, int key) {
  return (platform.AsyncKeyState(key) & (vk::kDownBit | vk::kPressedBit)) != 0;
}

// One action per press for a list of keys that share a latch: the first key of `keys` down or
// tapped acts unless the latch is set, and sets it to that key's code (other readers may set
// it to 1). A new press of the key that holds the latch acts again: it was released and pressed
// between two frames, so no frame saw it up. Every key of the list is asked, so that a press of
// another key while one holds the latch is spent, as the latch means. Returns the key that
// acts, or 0.
template <typename Keys>
int TakeLatchedKey(Platform& platform, const Keys& keys, uint8_t& latch) {
  int found = 0;
  bool pressedAgain = false;
  for (const auto key : keys) {
    const uint16_t state = platform.AsyncKeyState(key);
    if (found != 0 || (state & (vk::kDownBit | vk::kPressedBit)) == 0) continue;
    found = key;
    pressedAgain = (state & vk::kPressedBit) != 0 && latch == key;
  }
  const bool acts = found != 0 && (latch == 0 || pressedAgain);
  latch = static_cast<uint8_t>(found);
  return acts ? found : 0;
}

}  // namespace tesselor::platform
