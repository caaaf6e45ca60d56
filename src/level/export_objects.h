// The object export, in the games' own list formats (16-bit values big-endian):
//
//   objects   6 bytes per object: x, y, low byte of the type, low byte of the subtype; then the
//             end entry FF FF 00 00 00 00
//   "S2Rng.dat"  4 bytes per ring group: x, y; then FF FF 00 00 (games that keep rings apart
//             from objects; Sonic 1 has none)
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "level/level_context.h"
#include "objects/placement_list.h"

namespace tesselor {

std::vector<uint8_t> ObjectFileBytes(std::span<const PlacementRecord> objects);
std::vector<uint8_t> RingFileBytes(std::span<const PlacementRecord> rings);

// Sonic 1: the objects into `name`.
void ExportObjectsS1(LevelContext& context, std::string_view name);
// The other games: the objects into `name` and the ring groups into "S2Rng.dat".
void ExportObjects(LevelContext& context, std::string_view name);

}  // namespace tesselor
