// Where each cartridge game keeps its collision: one row per game, Sonic 1 one per revision.
#pragma once

#include <cstdint>

#include "common/game.h"
#include "level/cartridge_tables.h"

namespace tesselor {

enum class CollisionIndexFormat : uint8_t {
  kNone,      // the game's collision is not read from its ROM image
  kPlain,     // one byte per block, read where the pointer names it
  kKosinski,  // one byte per block, a Kosinski stream that unpacks into RAM
};

struct CollisionTables {
  GameId game;
  int8_t revision = 0;  // Sonic 1: the index in kSonic1Revisions; 0 for the others
  CollisionIndexFormat format = CollisionIndexFormat::kNone;
  // The zone's 32-bit pointers to its index, one table per path (the second kNone when the
  // game has one path).
  TableRef index[2];
  uint8_t zoneCount = 0;       // entries in each pointer table
  uint8_t aliasZone = 0;       // a zone past the tables reads this zone's entry
  uint16_t indexBytes = 0;     // the most bytes an index holds (Sonic 2: the RAM it unpacks into)
  uint32_t angles = 0;         // 256 bytes, one per shape
  uint32_t heights = 0;        // 256 shapes x 16 signed heights, column by column
  uint32_t turnedHeights = 0;  // the same shapes turned on the side, row by row
};

// The row of the open game (for Sonic 1, of its revision); null for a game whose collision is
// not read.
const CollisionTables* FindCollisionTables(const GameState& game);

}  // namespace tesselor
