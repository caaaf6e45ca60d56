// Whether a key or mouse button is down now, by its virtual-key code: what the editors ask of
// the asynchronous key state every frame.
#pragma once

#include "platform/keys.h"
#include "platform/platform.h"

namespace tesselor::platform {

inline bool KeyDown(Platform& platform, int key) {
  return (platform.AsyncKeyState(key) & vk::kDownBit) != 0;
}

}  // namespace tesselor::platform
