// Reading a level's palette from the ROM image through the game's palette table.
//
// A palette table entry is 8 bytes: the 32-bit address of the colours, the 16-bit destination in
// colour RAM (its low byte is where the palette starts: 0x00 line 0, 0x20 line 1, 0x40 line 2,
// 0x60 line 3) and a 16-bit length. A palette starting below line 0 leaves the lines above it
// to the character palette (two or three lines) or to the first lines of another entry (one
// line). Colour 0 of each line is not read: the backdrop (colour 0 of the palette's second line)
// goes to entries 0, 16, 32 and 48.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "common/game.h"
#include "common/screen_palette.h"
#include "level/cartridge_tables.h"
#include "level/level_context.h"

namespace tesselor {

// The index the menus pass to have it derived from the zone and act.
inline constexpr uint16_t kDerivedPaletteIndex = 65535;

// The palette index of a level; nullopt when the game has none for that zone.
std::optional<uint16_t> DerivePaletteIndex(GameId game, int zone, int act);

// Whether the level takes the second character palette (Sonic 3 & Knuckles zones 14-18).
bool TakesSecondCharacterPalette(const CartridgeTables& tables, int zone);

// The palette a menu item's `paletteIndex` names for the level, and whether the second character
// palette goes over it; nothing when no palette is known for the zone.
struct PaletteChoice {
  uint16_t index;
  bool second;
};
std::optional<PaletteChoice> ChoosePalette(const CartridgeTables& tables, int zone, int act,
                                           uint16_t paletteIndex);

// For each of the display entries 0-63, the offset in the ROM image of the colour word a palette
// puts there, or kNoColourSource. Where two words land on one entry the later one, as the
// palette is applied, is kept: the reader shows that word and the writer sends the entry back
// to it alone. The backdrop word is the source of entries 0, 16, 32 and 48 unless a line covers
// them. Checks every word it names first; on a fault (one sentence, saying what lies outside
// the image) `sources` is unchanged.
inline constexpr uint32_t kNoColourSource = UINT32_MAX;
using PaletteSources = std::array<uint32_t, 64>;
ReadFault FindPaletteSources(std::span<const uint8_t> rom, const CartridgeTables& tables,
                             uint16_t index, bool secondCharacterPalette, PaletteSources& sources);

// The core: fills entries 0-63 of `palette` from palette `index`. Checks every byte it reads
// first; on a fault the palette is unchanged.
ReadFault ReadPaletteFromRom(std::span<const uint8_t> rom, const CartridgeTables& tables,
                             uint16_t index, bool secondCharacterPalette, ScreenPalette& palette);

// `paletteIndex` kDerivedPaletteIndex: derived from zone and act.
void ReadPalette(LevelContext& context, int zone, int act, uint16_t paletteIndex);

}  // namespace tesselor
