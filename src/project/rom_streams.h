// The level streams the ROM readers find in a cartridge image, with their bytes as the image
// holds them, for matching against a project's files:
//   Sonic 2: each zone's Kosinski patterns, blocks and chunks (a stream named by several zones
//   once, for the lowest), each act's Kosinski layout, as the level set's cache found them;
//   Sonic 1 (an image recognised as either revision): each zone's Nemesis pattern streams of its
//   two cue lists (in load order, as parts), its Enigma blocks and Kosinski chunks;
//   every cartridge game with its table row: each level's object and ring lists (entries, the
//   end mark apart), its start position, its palette, and the sized-rows layouts' planes.
#pragma once

#include <span>
#include <vector>

#include "level/cartridge_tables.h"
#include "level/sonic2_cache.h"
#include "project/level_stream.h"

namespace tesselor::project {

// The Kosinski streams of the cache, filled from `rom` (FillSonic2CacheFromRom); a stream that
// did not unpack (packed length 0) is left out.
std::vector<LevelStream> Sonic2CacheStreams(std::span<const uint8_t> rom, const Sonic2Cache& cache);

// Sonic 1's art streams; none for an image of neither revision.
std::vector<LevelStream> Sonic1ArtStreams(std::span<const uint8_t> rom);

// The streams of every level the table row holds lists for; a stream that lies past the end of
// the image or has no end mark is left out.
std::vector<LevelStream> TableStreams(std::span<const uint8_t> rom, const CartridgeTables& tables);

// All of the game's, for a cartridge game: `cache` is used for Sonic 2 only (may be null
// otherwise).
std::vector<LevelStream> RomLevelStreams(std::span<const uint8_t> rom,
                                         const CartridgeTables& tables, const Sonic2Cache* cache);

}  // namespace tesselor::project
