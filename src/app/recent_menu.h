// File > Open Recent: the ROM and save-state pairs opened last, kept in the settings; choosing
// one opens that pair as the command line does. The list follows every opening.
#pragma once

#include "app/program.h"
#include "platform/platform.h"

namespace tesselor {

// Reads the list from the settings and shows it (start-up).
void LoadRecentMenu(Program& program, platform::Platform& platform);

// Puts the ROM and save-state open now at the top of the list, in the settings and the menu.
void RememberOpenFiles(Program& program, platform::Platform& platform);

// The menu commands: open entry `index` (0 the newest), and empty the list.
void OpenRecentFile(Program& program, platform::Platform& platform, int index);
void ClearRecentFiles(Program& program, platform::Platform& platform);

}  // namespace tesselor
