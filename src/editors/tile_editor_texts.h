// The tile editor's panel texts: the selected quarter's and chunk entry's attributes, the
// numbers of the selected block and chunk, the mode names and the selector names (upper case
// while that mode or selector is on).
#pragma once

#include <string>

#include "editors/tile_editor.h"

namespace tesselor {

// The selected quarter's priority, line and flip, and "16 tile:" with the selected block.
void DrawQuarterTexts(const TileEditorContext& c);
// The selected entry's solidities and flip (256-pixel chunks: its two game bits and the
// marker). The empty chunk of a 256-pixel-chunk game has no entries: the texts show dashes.
void DrawEntryTexts(TileEditorContext& c);
void DrawModeNames(const TileEditorContext& c);
void DrawSelectorName(const TileEditorContext& c, SelectorShown selector);
// "128 tile:" and "8 tile:" with the selected chunk and pattern.
void DrawChunkNumber(const TileEditorContext& c);
void DrawPatternNumber(const TileEditorContext& c);

}  // namespace tesselor
