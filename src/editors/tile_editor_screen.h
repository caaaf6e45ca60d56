// The parts of the tile editor's screen that show the pattern and the palette: the reference
// image in its frame, the panel picture, the colour components, the magnified pattern, the
// pattern at its real size and the colour cursor.
#pragma once

#include <cstdint>
#include <string_view>

#include "editors/tile_editor.h"

namespace tesselor {

// Text in the small font, transparent.
void DrawPanelText(const TileEditorContext& c, std::string_view text, int32_t x, int32_t y);

// The panel picture at (0, 280), the frame around the reference image, its label and the
// reference image itself (the shared sheet, opaque) at (1, 40).
void DrawPanelAndReference(const TileEditorContext& c);

// "r:", "g:" and "b:" of the current colour as the hardware's 3-bit values (0, 2, ... e).
void DrawColourComponents(const TileEditorContext& c);

// The selected pattern magnified, one swatch per pixel in the current colour's palette line,
// then at its real size at (1, 397).
void DrawMagnifiedPattern(TileEditorContext& c);
void DrawSelectedPattern(TileEditorContext& c);

// The 10x10 frame around the current colour's swatch.
void DrawColourCursor(const TileEditorContext& c);

}  // namespace tesselor
