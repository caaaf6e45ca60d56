// The tile editor's buttons, acting on a new left press: the two modes, the selected quarter's
// priority, line and flip, the selected chunk entry's solidities, flip and game bits, the
// pattern, block and chunk numbers, the chunk window's view, and the three selector names.
#pragma once

#include "editors/tile_editor.h"

namespace tesselor {

void PressTileEditorButtons(TileEditorContext& c);

// The numbers that the buttons and the keys step alike; `step` is -1 or +1.
void StepSelectedPattern(TileEditorState& editor, int step);
void StepSelectedBlock(TileEditorState& editor, int step);
void StepSelectedChunk(ViewState& view, uint16_t chunkSize, int step);
// 0-8, stopping at both ends.
void StepChunkView(uint8_t& offset, int step);

}  // namespace tesselor
