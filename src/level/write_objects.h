// Writing a level's placed items back into the ROM image: objects, ring groups, the start
// position (and Sonic 3 & Knuckles' second one) and Casino Night's bumpers. Each list is written
// with exactly the records of its section: over the old list when it is no longer, else moved
// to free space with the game's tables pointing there (write_entry_list.h).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "level/cartridge_tables.h"
#include "level/write_context.h"
#include "objects/placement_list.h"

namespace tesselor {

inline constexpr const char* kWritingObjects = "please wait, writing objects";
inline constexpr const char* kObjectsOtherLevel =
    "Objects may only be saved to the level they were loaded from.\n";

// The core. Finds every list as the reader does, checks that each lies whole in the image and
// finds a place for each before anything is written; on a fault the image is unchanged. The
// image grows when a moved list needs more room than its padding holds.
WriteFault WriteObjectsToRom(std::vector<uint8_t>& rom, const CartridgeTables& tables, int zone,
                             int act, const PlacementList& list);
// What WriteObjectsToRom would refuse, without writing anything: empty when it would write.
WriteFault ObjectsWriteFault(std::span<const uint8_t> rom, const CartridgeTables& tables, int zone,
                             int act, const PlacementList& list);

// Writes only to the level the objects were read from (`objectsLevel`); any other is refused.
void WriteObjects(WriteContext& context, int zone, int act);
// What WriteObjects would report as a fault for that level; empty for any other level, and
// when it would write. WriteLevel asks before it writes anything.
WriteFault ObjectsWriteFault(const WriteContext& context, int zone, int act);

}  // namespace tesselor
