#include "app/menu_availability.h"

#include "app/data_dispatch.h"
#include "app/game_menus.h"
#include "app/play_test.h"
#include "cd/cd_source.h"

namespace tesselor {
namespace {

using K = DataKind;

// The commands that work with no game open.
bool WorksWithoutAGame(int command) {
  switch (command) {
    case kCommandLoadRom:
    case kCommandExit:
    case kCommandAbout:
    case kCommandReadMe:
    case kCommandKeysAndMouse:
      return true;
    default:
      // Opening a file from the recent list.
      return command >= kCommandRecentFirst && command <= kCommandRecentLast;
  }
}

// The menus of the bar that never depend on the game: how the view is shown, and help.
bool AlwaysAvailableMenu(const platform::MenuItem& item) {
  return item.label == "&View" || item.label == "&Help";
}

bool SonicOneOrThree(int32_t game) {
  return game == kSonic1 || game == kSonic3K;
}

// Cartridge games whose patterns, blocks and chunks only a save-state can take.
bool MappingsOnlyInState(int32_t game) {
  return game == kSonic1 || game == kSonic2Prototype || game == kSonic3K;
}

// A Sonic 1 image recognised by its level headers and cues gives its patterns itself.
bool PatternsInRom(const GameState& game) {
  return game.currentGame == kSonic1 && game.sonic1Revision >= 0;
}

bool RomKindAvailable(const GameState& state, DataDirection direction, DataKind kind) {
  const int32_t game = state.currentGame;
  if (direction == DataDirection::kRead) {
    return !(kind == K::kPatterns && SonicOneOrThree(game) && !PatternsInRom(state));
  }
  // Writing the mappings back into a Sonic 1 image is not done yet, recognised or not.
  const bool mapping = kind == K::kPatterns || kind == K::kBlocks || kind == K::kChunks;
  return !(mapping && MappingsOnlyInState(game));
}

bool CdKindAvailable(const GameState& game, DataDirection direction, DataKind kind) {
  // A disc image is read through the PC version's files but cannot be written.
  if (direction == DataDirection::kRead || !IsDiscSource(game)) return true;
  return !(kind == K::kPatterns || kind == K::kBlocks || kind == K::kObjects);
}

bool AnyAvailable(const platform::Menu& menu) {
  for (const platform::MenuItem& item : menu.items)
    if (!item.separator && !item.grayed) return true;
  return false;
}

// Sets `grayed` on every item under `menu` (none when `always`); true when any item changed.
bool Grey(const Program& program, platform::Menu& menu, bool always) {
  bool changed = false;
  for (platform::MenuItem& item : menu.items) {
    if (item.separator) continue;
    bool grayed = false;
    if (item.IsPopup()) {
      changed |= Grey(program, *item.submenu, always || AlwaysAvailableMenu(item));
      grayed = !item.submenu->items.empty() && !AnyAvailable(*item.submenu);
    } else {
      grayed = !always && !CommandAvailable(program, item.command);
    }
    changed |= item.grayed != grayed;
    item.grayed = grayed;
  }
  return changed;
}

}  // namespace

bool GameOpen(const Program& program) {
  return program.game.currentGame != kNoGame;
}

bool DataCommandAvailable(const Program& program, const DataRequest& request) {
  const int32_t game = program.game.currentGame;
  switch (request.source) {
    case DataSource::kRom:
      return request.kind == K::kAll ||
             RomKindAvailable(program.game, request.direction, request.kind);
    case DataSource::kSaveState:
      if (program.files.Slot(program.files.saveStateSlot) == nullptr) return false;
      // Sonic 1's save-states hold no palette the editor can use.
      return !(request.kind == K::kPalette && request.set == MenuSet::kSonic1);
    case DataSource::kFile:
      return !SideFileSteps(game, request.kind).empty();
    case DataSource::kCdGame:
      return request.kind == K::kAll ||
             CdKindAvailable(program.game, request.direction, request.kind);
  }
  return true;
}

bool CommandAvailable(const Program& program, int command) {
  if (WorksWithoutAGame(command)) return true;
  if (command == kCommandClearRecent) return !program.recentFiles.empty();
  if (!GameOpen(program)) return false;
  if (command == kCommandSaveSaveState)
    return program.files.Slot(program.files.saveStateSlot) != nullptr;
  if (command == kCommandSaveRom) return program.files.Slot(program.files.romSlot) != nullptr;
  if (command == kCommandUndo) return program.editors.history.UndoLabel().has_value();
  if (command == kCommandRedo) return program.editors.history.RedoLabel().has_value();
  if (command == kCommandPlayTest) return PlayTestAvailable(program);
  if (const std::optional<DataRequest> request = DecodeDataCommand(command))
    return DataCommandAvailable(program, *request);
  return true;
}

void UpdateMenuAvailability(Program& program, platform::Platform& platform) {
  if (program.menus.mainMenuBar && Grey(program, *program.menus.mainMenuBar, false))
    platform.MenuChanged();
}

}  // namespace tesselor
