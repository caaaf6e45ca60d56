#include "editors/level_editor_keys.h"

#include <array>

#include "platform/key_down.h"
#include "platform/keys.h"
#include "render/draw_collision.h"

namespace tesselor {

namespace {

namespace vk = platform::vk;

constexpr uint16_t kScrollStepUnit = 16;
constexpr uint16_t kLargestScrollStep = 256;

void Act(char key, LevelEditorContext& c) {
  ViewState& v = c.view;
  // The chunks the level offers; a level without chunks still steps within one.
  const int32_t count = c.level.chunkCount > 0 ? c.level.chunkCount : 1;
  switch (key) {
    case 'A':
      v.selectedChunk =
          static_cast<uint16_t>(v.selectedChunk < 1 ? count - 1 : v.selectedChunk - 1);
      break;
    case 'Z':
      v.selectedChunk =
          static_cast<uint16_t>(v.selectedChunk >= count - 1 ? 0 : v.selectedChunk + 1);
      break;
    case 'U':
      // The same undo as Ctrl+Z: the newest step of any editor.
      if (c.history) c.history->Undo();
      break;
    case 'G':
      // The whole byte: with 256-pixel chunks its bit 7 belongs to the game and is painted back.
      v.selectedChunk = CellAtMapIndex(c);
      break;
    case 'H':
      if (v.scrollStep > kScrollStepUnit) v.scrollStep -= kScrollStepUnit;
      break;
    case 'B':
      if (v.scrollStep < kLargestScrollStep) v.scrollStep += kScrollStepUnit;
      break;
    case 'I':
      EnterEditor(c.switches.enterTileEditor, v, kTileEditor);
      break;
    case 'O':
      EnterEditor(c.switches.enterObjectEditor, v, kObjectEditor);
      break;
    case 'Q':
      v.showCollision = NextCollisionView(v.showCollision, c.level.collision);
      break;
    default:
      break;
  }
}

}  // namespace

void HandleLevelEditorKeys(LevelEditorContext& c) {
  static constexpr std::array<char, 9> kKeys = {'A', 'Z', 'U', 'G', 'H', 'B', 'I', 'O', 'Q'};
  for (char key : kKeys) {
    if (!platform::KeyDown(c.platform, key)) continue;
    if (!c.view.keyLatch) Act(key, c);
    c.view.keyLatch = 1;
    return;
  }
  c.view.keyLatch = 0;
}

}  // namespace tesselor
