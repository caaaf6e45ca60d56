// The six colour buttons below the swatches: raise or lower the red, green or blue of the
// current colour's screen palette entry by one hardware step (32), wrapping 224 to 0 and back.
#pragma once

#include "editors/tile_editor.h"

namespace tesselor {

// On a new left press.
void PressColourButtons(TileEditorContext& c);

}  // namespace tesselor
