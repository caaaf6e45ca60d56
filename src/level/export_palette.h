// The palette export. The games' fan tools keep the first palette line apart from the level's own
// three lines:
//
//   "S2MainP.dat"   display line 0: the backdrop, then colours 1-15 (16 colour words, 32 bytes)
//   named file      display lines 1-3, each as the backdrop then that line's colours 1-15
//                   (48 colour words, 96 bytes)
//
// Colour words are the Mega Drive's 0000 BBB0 GGG0 RRR0, big-endian. The backdrop is display
// entry 0, the one the writers put back into the game.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/screen_palette.h"
#include "level/level_context.h"

namespace tesselor {

constexpr std::size_t kMainPaletteBytes = 32;
constexpr std::size_t kLevelPaletteFileBytes = 96;

std::array<uint8_t, kMainPaletteBytes> MainPaletteBytes(const ScreenPalette& palette);
std::array<uint8_t, kLevelPaletteFileBytes> LevelPaletteFileBytes(const ScreenPalette& palette);

// Writes "S2MainP.dat" and the file `name`, whatever the game.
void ExportPalette(LevelContext& context, std::string_view name);

}  // namespace tesselor
