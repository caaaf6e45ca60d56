// The directory the program started in, where its own data files (object definition lists,
// sprite sheets) are looked up first and where exported files are written. The program never
// changes its working directory: paths under this one are built whole.
#pragma once

#include "files/loaded_file_table.h"

namespace tesselor {

// Remembers the current directory as the start-up directory (called once at start-up).
void RememberStartupDirectory(LoadedFileTable& table);

}  // namespace tesselor
