// Reading a level's placed items from the ROM image into the placement list: objects, ring
// groups, the start position, the second start position and the bumpers, in that order.
#pragma once

#include <span>

#include "level/cartridge_tables.h"
#include "level/level_context.h"
#include "objects/placement_list.h"

namespace tesselor {

// The core. The list's counts are reset and `objectsLevel` set first; each section is read
// whole or not at all. At the first fault (a table or list outside the ROM image, a list
// without its end mark) the faulting section keeps no records, the start records at its end
// are cleared, and the sections after it are not read.
ReadFault ReadObjectsFromRom(std::span<const uint8_t> rom, const CartridgeTables& tables, int zone,
                             int act, PlacementList& list);

void ReadObjects(LevelContext& context, int zone, int act);

}  // namespace tesselor
