// Connecting the level and tile editors to the application: their frame functions, "Load PCX
// Image", the keys that leave them for the other editors, and the undo stack forgetting its
// strokes whenever a new layout is read.
#pragma once

#include "app/program.h"
#include "platform/platform.h"

namespace tesselor {

// The level editor draws the objects with the program's definitions. Must run after the readers
// are connected: it wraps the layout and read-all handlers.
void ConnectEditorHooks(Program& program, platform::Platform& platform);

}  // namespace tesselor
