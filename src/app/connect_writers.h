// Connecting the level writers to the "&Write Data" menu's ROM and save-state items and to the
// F3 quick save, which writes the whole level (WriteLevel) through the ROM "&All" hook.
#pragma once

#include "app/program.h"
#include "platform/platform.h"

namespace tesselor {

// Sets the write hooks of the ROM and save-state sources, every kind.
void ConnectWriterHooks(Program& program, platform::Platform& platform);

// Draws `text` at the top-left corner of the view and presents the frame at once, so that the
// user sees what a long write is doing. Nothing without a display.
void DrawAndPresentNotice(Program& program, std::string_view text);

}  // namespace tesselor
