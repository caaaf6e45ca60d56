// What the level readers work on, gathered so that an entry point takes one argument: the loaded
// files, the game, the view, the level buffers, the Sonic 2 cache, the placement list, the screen
// palette and the platform that shows their messages. The cores of the readers take bytes and
// the one buffer they fill; only the entry points take this.
#pragma once

#include <string>

#include "common/game.h"
#include "common/screen_palette.h"
#include "common/view_state.h"
#include "files/loaded_file_table.h"
#include "level/level_buffers.h"
#include "level/sonic2_cache.h"
#include "objects/placement_list.h"
#include "platform/platform.h"

namespace tesselor {

struct LevelContext {
  LoadedFileTable& files;
  GameState& game;
  ViewState& view;
  LevelBuffers& level;
  Sonic2Cache& s2;
  PlacementList& placements;
  ScreenPalette& palette;
  platform::Platform& platform;
};

// What a reader's core reports: empty when everything was read, else what could not be read
// and why, in words the user is shown.
using ReadFault = std::string;

// The caption of the messages that say a game's data of some kind is read from elsewhere.
inline constexpr const char* kNotAvailableCaption = "Not Currently Available.";
// The caption of the messages that say data could not be read from a damaged file.
inline constexpr const char* kReadFaultCaption = "Level Data Not Read.";

// Shows `text` with the "Not Currently Available." caption.
void ShowNotAvailable(platform::Platform& platform, const std::string& text);
// Shows a reader's fault; nothing when `fault` is empty.
void ReportReadFault(platform::Platform& platform, const ReadFault& fault);

}  // namespace tesselor
