// Full-screen mode: F4 switches between the window and an exclusive 640x480 display.
#pragma once

#include "app/program.h"
#include "platform/platform.h"

namespace tesselor {

// Releases the display and builds the other kind. Full screen runs at 8 bits with a palette
// unless the translucent cursor is on (it blends, so it needs the desktop's RGB depth).
void ToggleFullScreen(Program& program, platform::Platform& platform);

// F4, once per press: toggles while the application is active, whatever happens while the key
// stays down.
void HandleFullScreenKey(Program& program, platform::Platform& platform);

}  // namespace tesselor
