// Writing a level's placed items back into the ROM image, over the entries the ROM's lists
// already hold: objects, ring groups, the start position (and Sonic 3 & Knuckles' second one)
// and Casino Night's bumpers. Every list keeps its length and its end mark; a ROM entry beyond
// the records of its own section keeps its bytes, and records beyond the ROM list's length are
// not written.
#pragma once

#include <cstdint>
#include <span>

#include "level/cartridge_tables.h"
#include "level/write_context.h"
#include "objects/placement_list.h"

namespace tesselor {

inline constexpr const char* kWritingObjects = "please wait, writing objects";
inline constexpr const char* kObjectsOtherLevel =
    "Objects may only be saved to the level they were loaded from.\n";

// The core. Finds every list as the reader does and checks that each lies whole in the image
// before anything is written; on a fault the image is unchanged.
WriteFault WriteObjectsToRom(std::span<uint8_t> rom, const CartridgeTables& tables, int zone,
                             int act, const PlacementList& list);

// Writes only to the level the objects were read from (`objectsLevel`); any other is refused.
void WriteObjects(WriteContext& context, int zone, int act);

}  // namespace tesselor
