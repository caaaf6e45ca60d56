// The directory the program started in, where its own data files (object definition lists,
// sprite sheets) live and where exported files are written.
#pragma once

#include "files/loaded_file_table.h"

namespace tesselor {

// Remembers the current directory as the start-up directory (called once at start-up).
void RememberStartupDirectory(LoadedFileTable& table);

// Changes to the start-up directory, remembering where the program was; false when either
// directory cannot be used (the current directory is then unchanged).
bool EnterStartupDirectory(LoadedFileTable& table);

// Changes back to the directory EnterStartupDirectory left.
bool LeaveStartupDirectory(LoadedFileTable& table);

}  // namespace tesselor
