// Drawing whole chunks onto the display surface. Every entry's block is drawn with the entry's
// flip as `blockFlip`, under the rules of DrawBlock.
#pragma once

#include <cstdint>

#include "render/draw_state.h"

namespace tesselor {

// A 128x128 chunk (8x8 blocks): `chunk` is its position 0-255 in the chunk buffer.
void DrawChunk128(DrawContext& c, uint32_t chunk, int32_t x, int32_t y);
void DrawChunk128Blended(DrawContext& c, uint32_t chunk, int32_t x, int32_t y);

// A 256x256 chunk (16x16 blocks): number n is the chunk at position n - 1; 0 is the empty
// chunk and draws nothing.
void DrawChunk256(DrawContext& c, uint32_t chunkNumber, int32_t x, int32_t y);
void DrawChunk256Blended(DrawContext& c, uint32_t chunkNumber, int32_t x, int32_t y);

}  // namespace tesselor
