// Painting the selected pattern's pixels in the magnified grid, and choosing the current colour
// from the swatches. Both grids are 8x8 squares 9 pixels apart; the one-pixel lines between the
// squares do nothing.
#pragma once

#include "editors/tile_editor.h"

namespace tesselor {

// While the left button is held: the pixel under the mouse becomes the current colour.
void PaintPatternPixel(TileEditorContext& c);
// On a new left press: the swatch under the mouse becomes the current colour.
void PickColour(TileEditorContext& c);

}  // namespace tesselor
