#include "level/write_objects.h"

#include <algorithm>
#include <memory>
#include <string>

#include "level/read_objects.h"
#include "objects/placement_entries.h"

namespace tesselor {
namespace {

// Records [first, first + count) of the list, cut at its end.
std::span<const PlacementRecord> Section(const PlacementList& list, std::size_t first,
                                         std::size_t count) {
  first = std::min(first, list.records.size());
  return std::span(list.records).subspan(first, std::min(count, list.records.size() - first));
}

}  // namespace

WriteFault WriteObjectsToRom(std::span<uint8_t> rom, const CartridgeTables& tables, int zone,
                             int act, const PlacementList& list) {
  // Reading the lists again finds them exactly where the writes below go, and proves that
  // each one lies whole in the image with its end mark.
  auto scratch = std::make_unique<PlacementList>();
  if (!ReadObjectsFromRom(rom, tables, zone, act, *scratch).empty()) {
    return "The object lists of zone " + std::to_string(zone) + " act " + std::to_string(act) +
           " lie past the end of the ROM image or have no end mark.\nThe objects were not "
           "written.";
  }
  WriteObjectEntries(rom, *ResolveTable(rom, tables.objects, zone, act),
                     Section(list, 0, list.objectCount));
  if (tables.rings.lookup != TableLookup::kNone) {
    WriteRingEntries(rom, *ResolveTable(rom, tables.rings, zone, act),
                     Section(list, list.FirstRing(), list.ringCount));
  }
  if (list.StartIndex() < list.records.size()) {
    WriteStartPosition(rom, *ResolveTable(rom, tables.start, zone, act),
                       list.records[list.StartIndex()]);
  }
  if (tables.secondStart.lookup != TableLookup::kNone &&
      list.SecondStartIndex() < list.records.size()) {
    WriteStartPosition(rom, *ResolveTable(rom, tables.secondStart, zone, act),
                       list.records[list.SecondStartIndex()]);
  }
  if (zone == tables.bumperZone && act >= 0 && act < 2) {
    WriteBumperEntries(rom, tables.bumperLists[act],
                       Section(list, list.FirstBumper(), list.bumperCount));
  }
  return {};
}

void WriteObjects(WriteContext& context, int zone, int act) {
  ShowWriteNotice(context, kWritingObjects);
  const ZoneAct level{static_cast<uint8_t>(zone), static_cast<uint8_t>(act)};
  if (zone < 0 || act < 0 || zone > 0xFF || act > 0xFF ||
      !(level == context.placements.objectsLevel)) {
    RefuseUnlessQuiet(context, kObjectsOtherLevel, PartBit(LevelPart::kObjects));
    return;
  }
  const CartridgeTables* tables = FindCartridgeTables(context.game);
  LoadedFile* rom = context.files.Slot(context.files.romSlot);
  if (tables == nullptr || rom == nullptr) return;
  ReportWriteFault(context.platform,
                   WriteObjectsToRom(rom->data, *tables, zone, act, context.placements));
}

}  // namespace tesselor
