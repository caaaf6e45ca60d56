// The idle step, run every 10 ms while the application is active: mouse position, the global
// keys (F3 quick save, F4 full screen, arrows and screen edges) and one frame when something
// changed: input (a key or button down or pressed, in this step or the one before), the mouse
// position, the scroll position, the editor, or a frame asked for (RedrawWanted).
#pragma once

#include <cstdint>

#include "app/program.h"
#include "platform/platform.h"

namespace tesselor {

constexpr uint32_t kFrameInterval = 10;  // milliseconds between idle steps

void IdleFrame(Program& program, platform::Platform& platform);

// `mouseX`, `mouseY` relative to the presented image: in a window from the cursor, the window
// rectangle and the decorations; in full screen the cursor itself.
void UpdateMousePosition(ViewState& view, const FrameClock& clock, platform::Platform& platform);

// The arrow keys and, in full screen, the screen edges, for the current editor.
void ScrollByKeysAndEdges(Program& program, platform::Platform& platform);

}  // namespace tesselor
