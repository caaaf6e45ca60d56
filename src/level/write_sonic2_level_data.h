// Laying Sonic 2's whole level set out in the ROM image again from the packed streams of the
// cache, when a stream that grew cannot be put anywhere its pointer reaches
// (level/place_sonic2_streams.h).
//
// The layouts' table T (named by the 32-bit value at 0xE46E) holds a 16-bit offset from T for
// each act of the 17 zones (68 bytes). An unchanged ROM keeps T at 0x45A80, among the game's
// own data; the first rebuild moves it to the end of the image, where the level set can grow.
// The set is laid out from T + 68: the 34 packed layouts, then each zone's packed patterns,
// block mappings and chunk mappings, whose 24-bit addresses go to bytes 1-3, 5-7 and 9-11 of
// the zone's level table entry at 0x42594. Every rebuild starts again from T + 68, so the image
// grows only when the new set is longer than any before it. Every stream starts at an even
// address, and a stream zones share (Sonic2Cache::s2ArtOwner) is laid out once. The supplements
// that the image has (level/sonic2_supplements.h) follow the set, and their addresses go to
// their operands.
#pragma once

#include <cstdint>
#include <vector>

#include "level/sonic2_cache.h"
#include "level/write_context.h"

namespace tesselor {

// Where an unchanged ROM keeps the layouts' table, and its size.
inline constexpr uint32_t kSonic2UnchangedLayoutTable = 0x45A80;
inline constexpr uint32_t kSonic2LayoutTableBytes = kSonic2ZoneCount * kSonic2ActCount * 2;

// The core. The new image is built in a copy and replaces `rom` only when the whole set fits
// (every stream present in the cache, offsets and addresses within their fields, the image
// still small enough to be opened again); otherwise `rom` is unchanged.
WriteFault RebuildSonic2LevelDataIn(std::vector<uint8_t>& rom, const Sonic2Cache& cache);

// RebuildSonic2LevelDataIn, then the rooms of the cache's streams (Sonic2Cache::s2StreamRoom)
// as the new set has them; the last stream of a set laid out shorter over the old one keeps the
// old set's bytes after it as its room.
WriteFault RebuildSonic2LevelDataKeepingRooms(std::vector<uint8_t>& rom, Sonic2Cache& cache);

// Lays the cache out in the loaded ROM image; returns the fault (not shown) when it could not.
WriteFault RebuildSonic2LevelData(LevelContext& context);

}  // namespace tesselor
