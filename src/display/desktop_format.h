// Finding out what pixels the display takes and choosing the writer for them.
#pragma once

#include "display/display_state.h"
#include "platform/platform.h"

namespace tesselor {

// Reads the pixel format of the display's surface into `desktopFormat` and `pixelWriter`.
// Formats the program cannot draw in end it after a message: an unreadable format, one that is
// neither palette-indexed nor RGB, 24-bit RGB, and RGB bit counts with no writer.
void DetectDesktopFormat(DisplayState& state, platform::Platform& platform);

}  // namespace tesselor
