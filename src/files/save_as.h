// Saving the ROM image and the save-state under a new name (the File menu's two save
// commands).
#pragma once

#include "files/loaded_file_table.h"
#include "files/rom_save.h"
#include "platform/platform.h"

namespace tesselor {

// The container a chosen path and filter entry ask for: the extension's first character
// ('1', 'B', 'M', 'S', any case) when it names one, else the filter entry.
RomOutputFormat ChooseRomOutputFormat(const std::string& path, int filterIndex);

// Recomputes the header checksum, asks for a name (the dialog starts in the ROM's folder with
// its name) and writes the image in the container chosen. A path without an extension gets the
// container's. The slot holds the plain image afterwards; once written, under the new path and
// with the new container, which later quick saves keep. True when written.
bool SaveRomAs(LoadedFileTable& files, platform::Platform& platform);

// Asks for a name (starting from the save-state's path) and writes the save-state there.
bool SaveSaveStateAs(LoadedFileTable& files, platform::Platform& platform);

}  // namespace tesselor
