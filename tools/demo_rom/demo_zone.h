// One zone of the demonstration ROM, drawn by code: a palette, the art (ground with grass,
// hills, loops, floating platforms, bushes and flowers in front; clouds, mountains and a lake
// behind), both acts' layouts, and their objects, rings, start positions and, for zone 12,
// bumpers. Everything follows from the zone number, so every build makes the same ROM.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "support/game_rom_builder.h"

namespace tesselor::demo {

constexpr int kLayoutColumns = 128;  // chunks, per plane
constexpr int kLayoutRows = 16;

struct DemoAct {
  // 16 rows of 256 bytes: 128 foreground chunks, then 128 background chunks.
  std::vector<uint8_t> layout;
  testing::RomLevel level;  // objects, rings, start position
};

struct DemoZone {
  std::vector<uint8_t> patterns, blocks, chunks;  // unpacked streams
  std::array<DemoAct, 2> acts;
  testing::RomPalette palette;  // lines 1-3 of the level
  std::array<std::vector<testing::RomBumper>, 2> bumpers;
};

// Fails (throws std::runtime_error) only if the art outgrew the game's tables.
DemoZone MakeDemoZone(int zone);

// Sonic's colours, the 15 of palette line 0.
std::array<uint16_t, 15> DemoCharacterPalette();

}  // namespace tesselor::demo
