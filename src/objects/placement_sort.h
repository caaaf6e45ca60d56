// The order the editor restores after every move: ascending x, then ascending y. Both compare
// whole 16-bit words, so a property nybble or ring group shape takes part in the y order.
#pragma once

#include <span>

#include "objects/placement_list.h"

namespace tesselor {

// The exchange sort the editor has always used: for each position, every later record that
// sorts before it is swapped in. Records with equal x and y end up in the order this sort gives
// them, which the writers then store back in list order. Whole records move.
void SortPlacementRecords(std::span<PlacementRecord> records);

void SortObjects(PlacementList& list);
void SortRings(PlacementList& list);
void SortBumpers(PlacementList& list);

}  // namespace tesselor
