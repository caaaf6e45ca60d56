// The palette of an 8-bit full-screen display.
#pragma once

#include "common/screen_palette.h"
#include "display/display_state.h"

namespace tesselor {

// After a frame: an 8-bit display with a palette shows `screenPalette` from now on, so palette
// edits appear at the next frame.
void UpdatePaletteObject(DisplayState& state, const ScreenPalette& screenPalette);

// When the window gets the palette focus back: takes the palette the surface shows into
// `paletteObject` and attaches it again.
void ReattachPalette(DisplayState& state);

}  // namespace tesselor
