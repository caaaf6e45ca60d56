#include "level/write_entry_list.h"

#include <algorithm>
#include <array>
#include <memory>

#include "common/bytes.h"
#include "objects/placement_entries.h"

namespace tesselor {
namespace {

// The furthest a list may start after its index: the index entry is added as a signed word.
constexpr uint32_t kLargestSignedOffset = 0x7FFF;

using EntryWriter = std::size_t (*)(std::span<uint8_t>, std::size_t,
                                    std::span<const PlacementRecord>);
using EntryReader = EntryListRead (*)(std::span<const uint8_t>, std::size_t,
                                      std::span<PlacementRecord>);

struct ListFormat {
  EntryListKind kind;
  const char* name;
  std::size_t entryBytes;
  std::size_t markBytes;  // the leading bytes of the end entry the reader checks
  std::array<uint8_t, 6> endEntry;
  std::size_t boundaryBytes;  // an end entry put before a moved list; 0: none
  EntryWriter write;
  EntryReader read;
};

constexpr ListFormat kFormats[] = {
    // x 0xFFFF: the games' own end entry, also before each list.
    {EntryListKind::kObjects,
     "object list",
     kObjectEntryBytes,
     1,
     {0xFF, 0xFF, 0, 0, 0, 0},
     kObjectEntryBytes,
     WriteObjectEntries,
     ReadObjectEntries},
    {EntryListKind::kRings,
     "ring list",
     kRingEntryBytes,
     1,
     {0xFF, 0xFF, 0, 0},
     0,
     WriteRingEntries,
     ReadRingEntries},
    // Type 0, x 0xFFFF, y 0: the high byte of x ends the list.
    {EntryListKind::kBumpers,
     "bumper list",
     kBumperEntryBytes,
     3,
     {0, 0, 0xFF, 0xFF, 0, 0},
     0,
     WriteBumperEntries,
     ReadBumperEntries},
};

const ListFormat& FormatOf(EntryListKind kind) {
  for (const ListFormat& format : kFormats) {
    if (format.kind == kind) return format;
  }
  return kFormats[0];
}

constexpr const char* kNothingWritten = "; nothing was written.";

// The entries of `records`, then the end entry when `ended`; false when an item would read as
// the end mark (its x too large), so that the game would stop before it.
bool Encode(const ListFormat& format, std::span<const PlacementRecord> records, bool ended,
            std::vector<uint8_t>& bytes) {
  bytes.assign(records.size() * format.entryBytes, 0);  // no end mark in the way of the writer
  format.write(bytes, 0, records);
  std::vector<uint8_t> check(bytes);
  check.insert(check.end(), format.endEntry.begin(), format.endEntry.begin() + format.entryBytes);
  auto room = std::make_unique<PlacementRecord[]>(records.size() + 1);
  const EntryListRead read = format.read(check, 0, std::span(room.get(), records.size() + 1));
  if (read.end != ListEnd::kEndMark || read.count != records.size()) return false;
  if (ended) {
    bytes.insert(bytes.end(), format.endEntry.begin(), format.endEntry.begin() + format.entryBytes);
  }
  return true;
}

uint32_t EntryAt(const TableRef& table, uint32_t base, int zone, int act) {
  return base + uint32_t(zone) * table.zoneStride + uint32_t(act) * table.actStride;
}

// Every entry of a relative table that names `offset`. The index lies before all its lists,
// so an entry past the nearest list named is not one of the index's.
bool RelativePointers(std::span<const uint8_t> rom, const EntryListSite& site, uint32_t index,
                      uint32_t oldOffset, uint32_t newOffset, EntryListWrite& out) {
  uint32_t indexEnd = UINT32_MAX;
  for (int zone = 0; zone < site.zones; ++zone) {
    for (int act = 0; act < site.acts; ++act) {
      const uint32_t at = EntryAt(site.table, index, zone, act);
      if (!InBounds(rom.size(), at, 2) || at + 2 > indexEnd) return !out.pointers.empty();
      indexEnd = std::min(indexEnd, index + Read16BE(&rom[at]));
      if (Read16BE(&rom[at]) == oldOffset) out.pointers.push_back({at, newOffset, 2});
    }
  }
  return !out.pointers.empty();
}

bool DirectPointers(std::span<const uint8_t> rom, const EntryListSite& site, uint32_t oldAddress,
                    uint32_t newAddress, EntryListWrite& out) {
  for (int zone = 0; zone < site.zones; ++zone) {
    for (int act = 0; act < site.acts; ++act) {
      const uint32_t at = EntryAt(site.table, site.table.at, zone, act);
      if (!InBounds(rom.size(), at, 4)) continue;
      if (Read32BE(&rom[at]) == oldAddress) out.pointers.push_back({at, newAddress, 4});
    }
  }
  return !out.pointers.empty();
}

std::string Grew(const ListFormat& format, const std::string& level, std::size_t entries) {
  return std::string("The ") + format.name + " of " + level + " grew to " +
         std::to_string(entries) + " entries";
}

WriteFault Move(std::span<const uint8_t> rom, const EntryListSite& site, const ListFormat& format,
                const std::vector<uint8_t>& entries, std::size_t count, RomFreeSpace& space,
                const std::string& level, EntryListWrite& out) {
  const bool relative = site.table.lookup == TableLookup::kRelative;
  if (!relative && site.table.lookup != TableLookup::kDirect) {
    return Grew(format, level, count) +
           ", but the game's code holds the list's address, so it cannot be moved" +
           kNothingWritten;
  }
  uint64_t limit = RomFreeSpace::kLargestImage;
  uint32_t index = 0;
  const uint32_t size = static_cast<uint32_t>(format.boundaryBytes + entries.size());
  if (relative) {
    if (!InBounds(rom.size(), site.table.at, 4)) {
      return std::string("The table of the ") + format.name + " of " + level +
             " lies outside the ROM image" + kNothingWritten;
    }
    index = Read32BE(&rom[site.table.at]);
    // The list's first entry at most kLargestSignedOffset past the index.
    limit = std::min<uint64_t>(
        limit, uint64_t(index) + kLargestSignedOffset - format.boundaryBytes + size);
  }
  const std::optional<uint32_t> place = space.Take(size, 2, static_cast<uint32_t>(limit));
  const uint32_t start = place ? *place + static_cast<uint32_t>(format.boundaryBytes) : 0;
  if (!place || (relative && start < index)) {
    const char* reach = relative ? " within reach of the game's 16-bit offsets"
                                 : " within the 4 MB the game's addresses reach";
    return Grew(format, level, count) + " and no free place" + reach + " is left" + kNothingWritten;
  }
  EntryListWrite planned;
  EntryListWrite::Bytes moved{*place, {}};
  moved.bytes.assign(format.endEntry.begin(), format.endEntry.begin() + format.boundaryBytes);
  moved.bytes.insert(moved.bytes.end(), entries.begin(), entries.end());
  planned.bytes.push_back(std::move(moved));
  const bool found =
      relative ? RelativePointers(rom, site, index, site.address - index, start - index, planned)
               : DirectPointers(rom, site, site.address, start, planned);
  if (!found) {
    return std::string("The table entry that finds the ") + format.name + " of " + level +
           " could not be found again" + kNothingWritten;
  }
  out = std::move(planned);
  return {};
}

}  // namespace

WriteFault PlanEntryList(std::span<const uint8_t> rom, const EntryListSite& site,
                         std::span<const PlacementRecord> records, RomFreeSpace& space,
                         const std::string& level, EntryListWrite& out) {
  const ListFormat& format = FormatOf(site.kind);
  const bool inPlace = records.size() <= site.entries;
  std::vector<uint8_t> bytes;
  if (!Encode(format, records, !inPlace || records.size() < site.entries, bytes)) {
    return std::string("The ") + format.name + " of " + level +
           " holds an item so far right that the game would take it for the list's end" +
           kNothingWritten;
  }
  if (!inPlace) return Move(rom, site, format, bytes, records.size(), space, level, out);
  out = {};
  if (!bytes.empty()) out.bytes.push_back({site.address, std::move(bytes)});
  return {};
}

void ApplyEntryList(std::span<uint8_t> rom, const EntryListWrite& write) {
  for (const EntryListWrite::Bytes& part : write.bytes) {
    if (!InBounds(rom.size(), part.at, part.bytes.size())) continue;
    std::copy(part.bytes.begin(), part.bytes.end(), rom.begin() + part.at);
  }
  for (const EntryListWrite::Pointer& pointer : write.pointers) {
    if (!InBounds(rom.size(), pointer.at, pointer.size)) continue;
    if (pointer.size == 4) {
      Write32BE(&rom[pointer.at], pointer.value);
    } else {
      Write16BE(&rom[pointer.at], static_cast<uint16_t>(pointer.value));
    }
  }
}

}  // namespace tesselor
