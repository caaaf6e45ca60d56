// Which menu items can do something now. Items that could only answer with a refusal (the
// kind of data the game keeps elsewhere, a save-state item with none loaded, everything but
// opening a game while none is open) are greyed instead.
#pragma once

#include "app/data_command.h"
#include "app/program.h"
#include "platform/platform.h"

namespace tesselor {

// A game has been opened (its menus are attached and a level was read).
bool GameOpen(const Program& program);

// Whether the data command `request` can do more than refuse for the open game and sources.
bool DataCommandAvailable(const Program& program, const DataRequest& request);

// Whether `command` can do something now.
bool CommandAvailable(const Program& program, int command);

// Greys the menu bar's items that cannot do anything now (a popup whose items are all greyed
// is greyed too) and shows the bar again when anything changed.
void UpdateMenuAvailability(Program& program, platform::Platform& platform);

}  // namespace tesselor
