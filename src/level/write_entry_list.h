// Writing one of a level's entry lists (objects, ring groups, bumpers) into a cartridge image,
// whatever its new length. A list no longer than the one the image holds goes over it, ended by
// the game's end entry when it is shorter, and the bytes after that are left as they were (the
// game reads no further). A longer list never goes over the bytes after the old one, which may
// belong to other data: it goes to free space (RomFreeSpace), and every entry of its table that
// named the old place names the new one. What the table's entries can reach decides where it
// may go:
//   - Sonic 1 and Sonic 2 add the index's 16-bit entry to the index's address as a signed word
//     (`adda.w`, `lea (a1,d0.w)`): a list must start at most 0x7FFF bytes after the index;
//   - Sonic 3 & Knuckles keeps 32-bit addresses: anywhere in the 4 MB of cartridge space;
//   - Casino Night's bumper lists are found by the game's code at fixed addresses: they can
//     shrink but not move.
// The object managers walk left by reading the entry before the one they stand on (Sonic 1
// and Sonic 2 compare its x), so a moved object list is preceded by an end entry (x 0xFFFF),
// as the lists in the games are by the one of the list before or by the index's own.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "level/cartridge_tables.h"
#include "level/rom_free_space.h"
#include "level/write_context.h"
#include "objects/placement_list.h"

namespace tesselor {

enum class EntryListKind : uint8_t { kObjects, kRings, kBumpers };

// Where a list is and how the game finds it.
struct EntryListSite {
  EntryListKind kind = EntryListKind::kObjects;
  // The table that finds the list; kFixed or kNone: the game's code holds its address.
  TableRef table;
  uint8_t zones = 0, acts = 0;  // the levels the table holds entries for
  uint32_t address = 0;         // the list's first entry
  uint16_t entries = 0;         // entries before its end mark
};

// The bytes a planned write puts into the image, and the table entries it changes.
struct EntryListWrite {
  struct Bytes {
    uint32_t at = 0;
    std::vector<uint8_t> bytes;
  };
  struct Pointer {
    uint32_t at = 0;
    uint32_t value = 0;
    uint8_t size = 2;  // 2: a 16-bit offset from the table; 4: a 32-bit address
  };
  std::vector<Bytes> bytes;
  std::vector<Pointer> pointers;
};

// Plans writing `records` as the list at `site`, taking a new place from `space` when the list
// must move; `level` names it in messages ("zone 1 act 0"). On a fault, why nothing may be
// written, in words the user is shown, and `out` is left as it was.
WriteFault PlanEntryList(std::span<const uint8_t> rom, const EntryListSite& site,
                         std::span<const PlacementRecord> records, RomFreeSpace& space,
                         const std::string& level, EntryListWrite& out);

// Puts a planned write into the image, grown beforehand to what its free space handed out.
void ApplyEntryList(std::span<uint8_t> rom, const EntryListWrite& write);

}  // namespace tesselor
