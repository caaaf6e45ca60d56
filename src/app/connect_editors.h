// Connecting the level and tile editors to the application: their frame functions, "Load PCX
// Image", the keys that leave them for the other editors, and the undo stack forgetting its
// strokes whenever a new layout is read.
#pragma once

#include "app/program.h"
#include "objects/object_definitions.h"
#include "platform/platform.h"

namespace tesselor {

// The level editor draws the objects with `definitions` (kept by reference for the whole run).
// Must run after the readers are connected: it wraps the layout and read-all handlers.
void ConnectEditorHooks(Program& program, platform::Platform& platform,
                        const ObjectDefinitions& definitions);
// The same with the objects drawn as markers, until object definitions are supplied.
void ConnectEditorHooks(Program& program, platform::Platform& platform);

}  // namespace tesselor
