// Connects the exported side files to the "&File" items of the "&Write Data" menus: each step the
// item runs (one per file, with the file's name) reaches the exporter of that kind of data for
// the game that is open. The read direction of the layout imports a Sonic 2 layout file.
#pragma once

#include "app/program.h"
#include "platform/platform.h"

namespace tesselor {

void ConnectExportHooks(Program& program, platform::Platform& platform);

}  // namespace tesselor
