// Locating Sonic CD for PC when a Mega-CD disc image is opened: some of the game's data is read
// from the PC version's files.
#pragma once

#include "files/loaded_file_table.h"
#include "platform/platform.h"

namespace tesselor {

// Asks for the executable and loads it as the ROM slot (1). When the dialog is cancelled the
// user may give up (0), try again, or answer that it was located earlier in this session (1,
// with nothing loaded). A chosen file that cannot be loaded ends the program.
int LocateCdExecutable(LoadedFileTable& files, platform::Platform& platform);

}  // namespace tesselor
