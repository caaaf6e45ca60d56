#include "objects/placement_sort.h"

#include <algorithm>
#include <utility>

namespace tesselor {
namespace {

bool Before(const PlacementRecord& a, const PlacementRecord& b) {
  return a.x < b.x || (a.x == b.x && a.y < b.y);
}

}  // namespace

void SortPlacementRecords(std::span<PlacementRecord> records) {
  // In order already (the usual case: sorting runs every frame the mouse button is up), the
  // exchange sort swaps nothing.
  if (std::is_sorted(records.begin(), records.end(), Before)) return;
  for (std::size_t i = 0; i + 1 < records.size(); ++i) {
    for (std::size_t j = i + 1; j < records.size(); ++j) {
      if (records[j].x < records[i].x) std::swap(records[i], records[j]);
      if (records[i].x == records[j].x && records[i].y > records[j].y) {
        std::swap(records[i], records[j]);
      }
    }
  }
}

void SortObjects(PlacementList& list) {
  SortPlacementRecords(list.Objects());
}
void SortRings(PlacementList& list) {
  SortPlacementRecords(list.Rings());
}
void SortBumpers(PlacementList& list) {
  SortPlacementRecords(list.Bumpers());
}

}  // namespace tesselor
