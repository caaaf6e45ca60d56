// The tile editor's keys: A/Z the pattern, S/X the block, D/C the chunk, the arrows the chunk
// window's view, P and O leave for the level and object editors. Each press acts once (the key
// latch), and only the first key found down acts.
#pragma once

#include "editors/tile_editor.h"

namespace tesselor {

void HandleTileEditorKeys(TileEditorContext& c);

}  // namespace tesselor
