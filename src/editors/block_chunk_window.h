// The block and the chunk window of the tile editor: drawing the selected block and (a part of)
// the selected chunk, the frames around the quarter or entry under the mouse and the selected
// ones, placing the selected pattern or block by dragging (draw mode), and choosing or copying
// a quarter or entry by clicking (select mode).
#pragma once

#include <cstdint>
#include <optional>

#include "editors/tile_editor.h"

namespace tesselor {

// The block at (191, 298), 16x16; the chunk window at (191, 351), 128x128.
constexpr int32_t kBlockX = 191;
constexpr int32_t kBlockY = 298;
constexpr int32_t kChunkWindowX = 191;
constexpr int32_t kChunkWindowY = 351;
constexpr int32_t kChunkWindowSide = 128;
constexpr uint8_t kLargestChunkView = 8;

// The quarter of the block under the mouse, when the mouse is over the block; `inset` leaves
// out the last column and row (select mode's left press looks at 191-205 by 298-312).
std::optional<uint8_t> QuarterUnderMouse(const ViewState& view, bool inset = false);
// The entry of the chunk shown in the window under the mouse, when it is over the window.
std::optional<uint8_t> EntryUnderMouse(const ViewState& view, const TileEditorState& editor,
                                       uint16_t chunkSize);

// The block, the chunk window (clipped to it for 256-pixel chunks), and the selected chunk's
// place within the window's frame.
void DrawBlockAndChunk(TileEditorContext& c);
// The hover frame and, in select mode, the selection frames.
void DrawQuarterAndEntryFrames(const TileEditorContext& c);

// Draw mode, every frame the left button is held: the pattern into the quarter under the mouse
// (with the current colour's line), or the block into the entry under it.
void PlaceInDrawMode(TileEditorContext& c);
// Select mode: a new left press chooses the quarter or entry; a new right press chooses it and
// copies its pattern and line, or its block.
void ChooseInSelectMode(TileEditorContext& c);
void PickInSelectMode(TileEditorContext& c);

}  // namespace tesselor
