// Connecting the level and tile editors to the application: their frame functions, "Load PCX
// Image", the keys that leave them for the other editors, and the edit history: bound to the
// program's level, its keys taken in every editor's frame, the Edit menu following it, and a
// new history whenever level data is read.
#pragma once

#include "app/program.h"
#include "platform/platform.h"

namespace tesselor {

// The level editor draws the objects with the program's definitions. Must run after the readers
// and the object editor are connected: it wraps the read handlers and every editor's frame.
void ConnectEditorHooks(Program& program, platform::Platform& platform);

}  // namespace tesselor
