// Which entry of its palette table a cartridge game loads for a level: the rules differ by game
// (Sonic 1's Scrap Brain borrows Labyrinth's water palette; Sonic 3 & Knuckles' later zones keep
// a list of their own), so each game's rule is a function its cartridge tables name.
#pragma once

#include <cstdint>
#include <optional>

namespace tesselor {

// The palette index of a zone and act; nullopt when the game has none for that zone.
using PaletteIndexRule = std::optional<uint16_t> (*)(int zone, int act);

std::optional<uint16_t> Sonic1PaletteIndex(int zone, int act);
// The Sonic 2 prototype and Sonic 2: the zone's own palette.
std::optional<uint16_t> Sonic2PaletteIndex(int zone, int act);
std::optional<uint16_t> Sonic3KPaletteIndex(int zone, int act);

}  // namespace tesselor
