// What opening a game changes in the shell: the game's menu trees, its default settings, its
// object definitions and its first level.
#pragma once

#include <cstdint>

#include "app/program.h"
#include "common/game.h"
#include "platform/platform.h"

namespace tesselor {

// Sonic 1's ROM gets a short branch at 0x338 (the 68000's BRA.S over the next four bytes); it
// is saved with the ROM.
inline constexpr uint32_t kSonic1PatchOffset = 0x338;
inline constexpr uint8_t kSonic1Patch[2] = {0x60, 0x04};

// Called once `currentGame` is identified; `previousGame` is the game open before (kNoGame at the
// first opening). The PC collection keeps the menus, settings and definitions as they were and
// only reads its first level.
void SetUpForGame(Program& program, platform::Platform& platform, GameId previousGame);

// Reads the level a game opens on: Sonic CD's first round, present time; for the others the
// current zone and act.
void ReadFirstLevel(Program& program);

}  // namespace tesselor
