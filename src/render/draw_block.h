// Drawing one 16x16 block onto the display surface.
#pragma once

#include <cstdint>

#include "render/draw_state.h"

namespace tesselor {

// Draws the quarters of `block` that `priorityFilter` lets through, flipped by `blockFlip`, with
// the top-left pixel at (x, y). A pattern that does not lie wholly inside the clip rectangle
// is cut at it in the tile editor and left out everywhere else.
void DrawBlock(DrawContext& c, uint32_t block, int32_t x, int32_t y);
void DrawBlockBlended(DrawContext& c, uint32_t block, int32_t x, int32_t y);

}  // namespace tesselor
