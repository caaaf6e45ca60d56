// One frame: clear, lock, let the current editor draw and poll its input, unlock, palette,
// present.
#pragma once

#include "app/program.h"
#include "platform/platform.h"

namespace tesselor {

// Also brings the editor back in a window when a frame is asked for while the application is
// inactive in full screen, and rebuilds the display after a lost surface.
void RenderFrame(Program& program, platform::Platform& platform);

// The parts of the program's state a frame shows besides the level data and input.
ShownView ViewToShow(const Program& program);

}  // namespace tesselor
