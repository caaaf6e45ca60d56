#include "app/set_up_for_game.h"

#include <optional>
#include <string_view>

#include "app/view_on_start.h"
#include "common/bytes.h"

namespace tesselor {
namespace {

struct GameSetUp {
  int32_t game;
  bool setsLevelSize;  // Sonic 3 & Knuckles keeps the size it had
  GameSettings settings;
  std::string_view objectList;  // the object definition list's name
};

// Per game: the default level size (chunks, then pixels), the ring step and the object list.
constexpr GameSetUp kGameSetUps[] = {
    {kSonic1, true, {128, 16, 16384, 3072, 4096}, "s1obj"},
    {kSonic2Prototype, true, {128, 16, 16384, 2048, 4096}, "s2bobj"},
    {kSonic2, true, {256, 16, 16384, 2048, 4096}, "s2obj"},
    {kSonic3K, false, {0, 0, 0, 0, 4096}, "s3kobj"},
    {kSonicCd, true, {64, 8, 16384, 2048, 4096}, "scdobj"},
};

const GameSetUp* FindGameSetUp(int32_t game) {
  for (const GameSetUp& setUp : kGameSetUps)
    if (setUp.game == game) return &setUp;
  return nullptr;
}

void ApplySettings(const GameSetUp& setUp, GameSettings& settings) {
  if (setUp.setsLevelSize) {
    settings = setUp.settings;
  } else {
    settings.ringStep = setUp.settings.ringStep;
  }
}

void PatchSonic1(LoadedFileTable& files) {
  LoadedFile* rom = files.Slot(files.romSlot);
  if (rom == nullptr || !InBounds(rom->size(), kSonic1PatchOffset, sizeof kSonic1Patch)) return;
  rom->data[kSonic1PatchOffset] = kSonic1Patch[0];
  rom->data[kSonic1PatchOffset + 1] = kSonic1Patch[1];
}

}  // namespace

void SetUpForGame(Program& program, platform::Platform& platform, int32_t previousGame) {
  const int32_t game = program.game.currentGame;
  const GameSetUp* setUp = FindGameSetUp(game);
  const std::optional<MenuSet> set = MenuSetOfGame(game);
  if (setUp != nullptr && set) {
    DetachGameTrees(program.menus);
    AttachGameTrees(program.menus, *set);
    platform.MenuChanged();
    ApplySettings(*setUp, program.settings);
    if (game == kSonic1) PatchSonic1(program.files);
    if (game == kSonic2 && program.hooks.fillSonic2Cache) program.hooks.fillSonic2Cache();
    if (program.hooks.loadObjectDefinitions) program.hooks.loadObjectDefinitions(setUp->objectList);
  }
  ReadFirstLevel(program);
  ShowPlayerStart(program, platform);
}

void ReadFirstLevel(Program& program) {
  DataRequest request;
  request.direction = DataDirection::kRead;
  request.kind = DataKind::kAll;
  request.set = MenuSetOfGame(program.game.currentGame).value_or(MenuSet::kSonic1);
  if (program.game.currentGame == kSonicCd) {
    request.source = DataSource::kCdGame;
    request.zone = 1;
    request.act = 1;
    request.timePeriod = 'A';
  } else {
    request.source = DataSource::kRom;
    request.zone = program.view.currentZone;
    request.act = program.view.currentAct;
  }
  const DataHandler& read = program.hooks.Data(request.direction, request.source, request.kind);
  if (read) read(request);
}

}  // namespace tesselor
