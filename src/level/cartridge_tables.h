// Where each cartridge game keeps its level data in the ROM image: one row per game. The readers
// walk a row; a game differs from another only by its row.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "common/game.h"
#include "level/palette_index.h"

namespace tesselor {

// How a level's data is found from a table in the ROM image.
enum class TableLookup : uint8_t {
  kNone,      // the game has no such data
  kFixed,     // the data itself is at `at` + zone x zoneStride + act x actStride
  kDirect,    // a 32-bit address of the data is there
  kRelative,  // the 32-bit value at `at` is a table T; the 16-bit value at
              // T + zone x zoneStride + act x actStride is the data's offset from T
};

struct TableRef {
  TableLookup lookup = TableLookup::kNone;
  uint32_t at = 0;
  uint16_t zoneStride = 0;
  uint16_t actStride = 0;
};

enum class LayoutFormat : uint8_t {
  kSizedRows,    // Sonic 1 and the Sonic 2 prototype: width - 1, height - 1, then the rows
  kSonic2Cache,  // Sonic 2: the Kosinski layouts unpacked into the cache
  kHeaderRows,   // Sonic 3 & Knuckles: four 16-bit sizes, 128 bytes of row pointers, the rows
};

struct CartridgeTables {
  GameId game;
  int8_t revision = 0;              // Sonic 1: the index in kSonic1Revisions; 0 for the others
  PaletteIndexRule paletteIndex;    // the palette table entry of a level
  uint32_t paletteTable;            // 8-byte entries: address, destination, length
  uint32_t characterPalette;        // 15 colours of the player character
  uint32_t secondCharacterPalette;  // 0: none
  uint16_t firstLinesEntry;         // the entry whose first lines fill in under a one-line palette
  TableRef layout;                  // the foreground; a relative table keeps the background 2 on
  LayoutFormat layoutFormat;
  uint16_t layoutColumns;  // the most columns and rows a sized-rows layout is read with
  uint16_t layoutRows;
  uint16_t chunkSize;  // side of a chunk in pixels
  TableRef objects, rings, start, secondStart;
  // The levels the object and ring tables hold entries for: zones x acts. A moved list's new
  // place goes into every entry of its table that named its old place.
  uint8_t listZones, listActs;
  uint8_t bumperZone;       // the zone with bumpers; 0xFF none
  uint32_t bumperLists[2];  // the bumper list of each of its acts
};

// The row of the open cartridge game (Sonic 1, the Sonic 2 prototype, Sonic 2, Sonic 3 &
// Knuckles), for Sonic 1 that of its revision; null for any other game. The readers and the
// writers of a level both take it from here, so that they find the same places.
const CartridgeTables* FindCartridgeTables(const GameState& game);

// Where `ref` puts the data of a level, `entryOffset` bytes into its entry; nullopt when the
// game has no such data or a table it goes through lies outside `rom`. The result itself is
// not checked: the reader of the data checks what it reads there.
std::optional<uint32_t> ResolveTable(std::span<const uint8_t> rom, const TableRef& ref, int zone,
                                     int act, uint32_t entryOffset = 0);

}  // namespace tesselor
