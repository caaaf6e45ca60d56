// Drawing one 8x8 pattern of the level onto the display surface. All forms use `patternFlip`
// and `paletteOffset` of the draw state; while the object editor is shown, pixels of colour 0
// are transparent, in every other editor they show colour 0 of the pattern's palette line.
#pragma once

#include <cstdint>

#include "render/draw_state.h"

namespace tesselor {

// The top-left pixel lands at (x, y). A pattern meant to lie on the screen: pixels off the
// surface are left out.
void DrawPattern(DrawContext& c, uint32_t pattern, int32_t x, int32_t y);
// The same, storing palette indices straight into an 8-bit surface.
void DrawPatternFast(DrawContext& c, uint32_t pattern, int32_t x, int32_t y);
// The same, leaving out every pixel outside the clip rectangle.
void DrawPatternClipped(DrawContext& c, uint32_t pattern, int32_t x, int32_t y);

// The translucent forms: every pixel is mixed 50:50 into what the surface holds.
void DrawPatternBlended(DrawContext& c, uint32_t pattern, int32_t x, int32_t y);
void DrawPatternBlendedClipped(DrawContext& c, uint32_t pattern, int32_t x, int32_t y);

}  // namespace tesselor
