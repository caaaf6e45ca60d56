// What the level and tile editors keep for the whole run.
#pragma once

#include "editors/level_editor.h"
#include "editors/tile_editor.h"

namespace tesselor {

struct EditorsState {
  LevelEditorState level;  // the undo stack and the painting flags
  TileEditorState tile;
};

}  // namespace tesselor
