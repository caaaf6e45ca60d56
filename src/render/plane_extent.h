// How much of a layout plane a whole-plane picture shows: the plane the level stores, less the
// columns at its right and the rows at its bottom where nothing but the backdrop is drawn.
#pragma once

#include <cstdint>

#include "level/level_buffers.h"
#include "render/layer_image.h"

namespace tesselor {

// True when the layout cell `cell` draws only colour 0 of its palette lines (the backdrop):
// the empty cell of 256-pixel chunks, or a chunk whose every pattern pixel it shows is 0. In
// 128-pixel-chunk games cell 0 is chunk 0 like any other, and is blank only when its art is.
bool CellDrawsOnlyBackdrop(const LevelBuffers& level, uint8_t cell, uint16_t chunkSize);

// From the level's top-left corner to the last row and the right-most column of plane `plane`
// holding a cell that draws more than the backdrop, in pixels (0 x 0 when none does).
LayerExtent MeasureDrawnPlane(const LevelBuffers& level, int plane, uint16_t chunkSize);

}  // namespace tesselor
