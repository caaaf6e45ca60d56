// Opening a game: the ROM dialog, the container conversion, identification, the save-state
// dialog and the first level. Runs at start-up and on the command that opens another ROM.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/game.h"
#include "common/view_state.h"
#include "files/loaded_file_table.h"
#include "platform/platform.h"

namespace tesselor {

// What opening hands over to the rest of the program once the game is known. Unset members do
// nothing.
struct OpeningHooks {
  // Swaps in the game's menus (the previous game's are replaced), loads its object definitions
  // and prepares its level cache.
  std::function<void(GameId previousGame)> setUpForGame;
  // Reads the level opening starts on (`currentZone`, `currentAct`).
  std::function<void()> readFirstLevel;
  // Whether the open game has a level of this zone and act; checks the level a save-state
  // names (unset: any).
  std::function<bool(int zone, int act)> levelExists;
};

// Paths given on the command line: they stand in for the first ROM dialog and the first
// save-state dialog. Empty means "ask".
struct OpeningPaths {
  std::string romPath;
  std::string saveStatePath;
};

// The state opening works on.
struct Opening {
  LoadedFileTable& files;
  GameState& game;
  ViewState& view;
  platform::Platform& platform;
  OpeningHooks& hooks;
};

// 1 when a game is open and its first level read, 0 when the user gave up. A file that cannot be
// loaded or identified is refused with its reason and the dialog offered again; until a new
// game is open the ROM, save-state and game opened before stay as they were, so giving up
// changes nothing.
int OpenRomAndLevel(Opening& opening, const OpeningPaths& paths = {});

// The command that loads another save-state: its dialog alone. True when a save-state was
// loaded; a file that cannot be loaded or is too short keeps the previous one.
bool OpenSaveState(LoadedFileTable& files, platform::Platform& platform);

}  // namespace tesselor
