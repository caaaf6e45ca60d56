#include "app/file_keys.h"

#include "platform/key_down.h"
#include "platform/keys.h"

namespace tesselor {
namespace {

namespace vk = platform::vk;

bool PressedSinceLastStep(platform::Platform& platform, int key) {
  return (platform.AsyncKeyState(key) & vk::kPressedBit) != 0;
}

}  // namespace

FileKey TakeFileKey(platform::Platform& platform) {
  // Without Ctrl the letters are the editors': their presses must stay for them to read.
  if (!platform::KeyDown(platform, vk::kControl)) return FileKey::kNone;
  const bool save = PressedSinceLastStep(platform, 'S');
  const bool open = PressedSinceLastStep(platform, 'O');
  const bool quit = PressedSinceLastStep(platform, 'Q');
  if (save) return platform::KeyDown(platform, vk::kShift) ? FileKey::kSaveAs : FileKey::kSave;
  if (open) return FileKey::kOpen;
  if (quit) return FileKey::kQuit;
  return FileKey::kNone;
}

}  // namespace tesselor
