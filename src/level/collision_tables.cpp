#include "level/collision_tables.h"

namespace tesselor {
namespace {

constexpr TableRef Pointers(uint32_t at) {
  return {TableLookup::kDirect, at, 4, 0};
}

// Sonic 1's ColIndexLoad reads its pointer from the table that follows it, one 32-bit entry a
// zone for Green Hill to Scrap Brain; the ending zone has no entry and uses Green Hill's. Its
// FindFloor reads the index from the ROM image itself, one byte a block.
constexpr CollisionTables Sonic1Row(int8_t revision, uint32_t pointers) {
  return {.game = GameId::kSonic1,
          .revision = revision,
          .format = CollisionIndexFormat::kPlain,
          .index = {Pointers(pointers), {}},
          .zoneCount = 6,
          .aliasZone = 0,
          .indexBytes = 0x400,  // the chunk word's 10 block bits
          .angles = 0x62900,
          .heights = 0x62A00,
          .turnedHeights = 0x63A00};
}

// The Sonic 2 prototype and Sonic 3 & Knuckles have no row yet: their pointer tables and shape
// tables have not been located in their images here, so their levels read without collision.
constexpr CollisionTables kCollisionTables[] = {
    Sonic1Row(0, 0x4100),
    Sonic1Row(1, 0x4102),
    // LoadCollisionIndexes unpacks the primary path's stream into Primary_Collision and the
    // secondary's into Secondary_Collision, 0x300 bytes each; the second table follows the
    // first's 17 entries.
    {.game = GameId::kSonic2,
     .revision = 0,
     .format = CollisionIndexFormat::kKosinski,
     .index = {Pointers(0x49E8), Pointers(0x4A2C)},
     .zoneCount = 17,
     .aliasZone = 0,
     .indexBytes = 0x300,
     .angles = 0x42D50,
     .heights = 0x42E50,
     .turnedHeights = 0x43E50},
};

int TableRevision(const GameState& game) {
  return game.currentGame == GameId::kSonic1 && game.sonic1Revision > 0 ? game.sonic1Revision : 0;
}

}  // namespace

const CollisionTables* FindCollisionTables(const GameState& game) {
  const int revision = TableRevision(game);
  for (const CollisionTables& row : kCollisionTables) {
    if (row.game == game.currentGame && row.revision == revision) return &row;
  }
  return nullptr;
}

}  // namespace tesselor
