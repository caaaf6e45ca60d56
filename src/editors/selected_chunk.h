// The chunk the tile editor edits and its entries. With 128-pixel chunks the selected number
// (its low 8 bits) is the chunk's place in the chunk buffer and every number names a chunk.
// With 256-pixel chunks the low 7 bits are the chunk number, number n is stored at place n - 1,
// and number 0 is the empty chunk, which has no entries to show or change.
#pragma once

#include <cstdint>

#include "level/level_buffers.h"

namespace tesselor {

// Blocks per side of a chunk: 8 for 128-pixel chunks, 16 for 256-pixel ones.
int32_t ChunkSide(uint16_t chunkSize);

// The selected chunk's place in the chunk buffer, or -1 for the empty chunk.
int32_t SelectedChunkPlace(uint16_t selectedChunk, uint16_t chunkSize);

// Entry `entry` of the selected chunk; null for the empty chunk or an entry the chunk lacks.
ChunkCell* SelectedChunkEntry(LevelBuffers& level, uint16_t selectedChunk, uint16_t chunkSize,
                              int32_t entry);

}  // namespace tesselor
