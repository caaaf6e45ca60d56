// A whole layout plane drawn into one indexed image, for "Dump Layer".
#pragma once

#include <cstdint>
#include <vector>

#include "level/level_buffers.h"

namespace tesselor {

// The image of the last dump, kept and resized by the next one.
struct DumpState {
  std::vector<uint8_t> dumpBuffer;  // dumpWidth x dumpHeight indices, row after row
  uint32_t dumpWidth = 0;           // pixels
  uint32_t dumpHeight = 0;
};

// The size of the image of plane `plane` in pixels: from the level's top-left corner to the last
// row and the right-most column whose layout byte is not 0 (0 x 0 when every byte is 0).
struct LayerExtent {
  uint32_t width = 0;
  uint32_t height = 0;
};
LayerExtent MeasureLayerImage(const LevelBuffers& level, int plane, uint16_t chunkSize);

// Draws plane `plane` with the quarters `priorityFilter` lets through into `dump`. The image
// reaches from the level's top-left corner to the last row and the right-most column whose
// layout byte is not 0; every pixel it covers starts at index 0. Colour-0 pixels stay 0 when
// the object editor is shown (`editorMode` 1) and show colour 0 of their line otherwise.
void RenderLayerImage(const LevelBuffers& level, int plane, uint16_t chunkSize,
                      uint8_t priorityFilter, uint8_t editorMode, DumpState& dump);

}  // namespace tesselor
