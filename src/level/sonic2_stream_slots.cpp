#include "level/sonic2_stream_slots.h"

#include "common/bytes.h"
#include "level/fill_sonic2_cache.h"
#include "level/sonic2_supplements.h"

namespace tesselor {
namespace {

constexpr uint64_t kLargestLayoutOffset = 0xFFFF;     // a 16-bit offset from the table
constexpr uint64_t kLargestStreamAddress = 0xFFFFFF;  // a 24-bit address in the level table
// The byte after the 24-bit address of each kind in a level table entry (bytes 1-3, 5-7, 9-11
// hold patterns, blocks and chunks; the address is read as the low 24 bits of a long word).
constexpr uint32_t kArtAddressByte[kSonic2ArtKinds] = {1, 5, 9};

uint64_t ArtEntry(const Sonic2Slot& slot) {
  return kSonic2LevelTable + uint64_t(slot.zone) * kSonic2LevelEntryBytes +
         kArtAddressByte[slot.art];
}

uint64_t LayoutEntry(uint32_t table, const Sonic2Slot& slot) {
  return table + uint64_t(slot.zone) * 4 + uint64_t(slot.act) * 2;
}

std::vector<Sonic2Slot> ListSlots() {
  std::vector<Sonic2Slot> slots;
  for (int zone = 0; zone < kSonic2ZoneCount; ++zone) {
    for (int act = 0; act < kSonic2ActCount; ++act) slots.push_back(Sonic2LayoutSlot(zone, act));
  }
  for (int zone = 0; zone < kSonic2ZoneCount; ++zone) {
    for (int art = 0; art < kSonic2ArtKinds; ++art) {
      slots.push_back(Sonic2ArtSlot(zone, static_cast<Sonic2ArtKind>(art)));
    }
  }
  for (int i = 0; i < kSonic2SupplementCount; ++i) slots.push_back(Sonic2SupplementSlot(i));
  return slots;
}

}  // namespace

Sonic2Slot Sonic2LayoutSlot(int zone, int act) {
  return {Sonic2SlotKind::kLayout, zone, act, kS2ArtPatterns, 0};
}
Sonic2Slot Sonic2ArtSlot(int zone, Sonic2ArtKind art) {
  return {Sonic2SlotKind::kArt, zone, 0, art, 0};
}
Sonic2Slot Sonic2SupplementSlot(int index) {
  return {Sonic2SlotKind::kSupplement, kSonic2Supplements[index].zone, 0,
          kSonic2Supplements[index].kind, index};
}

bool SameKindOfSlot(const Sonic2Slot& a, const Sonic2Slot& b) {
  if (a.kind != b.kind) return false;
  return a.kind != Sonic2SlotKind::kArt || a.art == b.art;
}

const std::vector<Sonic2Slot>& AllSonic2Slots() {
  static const std::vector<Sonic2Slot> slots = ListSlots();
  return slots;
}

std::optional<uint32_t> Sonic2LayoutTable(std::span<const uint8_t> rom) {
  if (!InBounds(rom.size(), kSonic2LayoutTablePointer, 4)) return std::nullopt;
  return Read32BE(&rom[kSonic2LayoutTablePointer]);
}

std::optional<uint32_t> Sonic2SlotAddress(std::span<const uint8_t> rom, const Sonic2Slot& slot) {
  switch (slot.kind) {
    case Sonic2SlotKind::kLayout: {
      const std::optional<uint32_t> table = Sonic2LayoutTable(rom);
      if (!table) return std::nullopt;
      const uint64_t entry = LayoutEntry(*table, slot);
      if (!InBounds(rom.size(), entry, 2)) return std::nullopt;
      const uint64_t address = uint64_t(*table) + Read16BE(&rom[entry]);
      if (address > UINT32_MAX) return std::nullopt;
      return static_cast<uint32_t>(address);
    }
    case Sonic2SlotKind::kArt: {
      const uint64_t at = ArtEntry(slot);
      if (!InBounds(rom.size(), at, 3)) return std::nullopt;
      return Read32BE(&rom[at - 1]) & 0xFFFFFF;
    }
    case Sonic2SlotKind::kSupplement:
      break;
  }
  const uint32_t operand = kSonic2Supplements[slot.index].operand;
  if (!InBounds(rom.size(), operand, 4)) return std::nullopt;
  const uint32_t address = Read32BE(&rom[operand]);
  if (address < kSonic2FirstStreamAddress || address >= rom.size()) return std::nullopt;
  return address;
}

bool SetSonic2SlotAddress(std::span<uint8_t> rom, const Sonic2Slot& slot, uint32_t address) {
  switch (slot.kind) {
    case Sonic2SlotKind::kLayout: {
      const std::optional<uint32_t> table = Sonic2LayoutTable(rom);
      if (!table || address < *table || address - *table > kLargestLayoutOffset) return false;
      const uint64_t entry = LayoutEntry(*table, slot);
      if (!InBounds(rom.size(), entry, 2)) return false;
      Write16BE(&rom[entry], static_cast<uint16_t>(address - *table));
      return true;
    }
    case Sonic2SlotKind::kArt: {
      const uint64_t at = ArtEntry(slot);
      if (address > kLargestStreamAddress || !InBounds(rom.size(), at, 3)) return false;
      rom[at] = static_cast<uint8_t>(address >> 16);
      rom[at + 1] = static_cast<uint8_t>(address >> 8);
      rom[at + 2] = static_cast<uint8_t>(address);
      return true;
    }
    case Sonic2SlotKind::kSupplement:
      break;
  }
  const uint32_t operand = kSonic2Supplements[slot.index].operand;
  if (!InBounds(rom.size(), operand, 4)) return false;
  Write32BE(&rom[operand], address);
  return true;
}

uint64_t Sonic2SlotLimit(std::span<const uint8_t> rom, const Sonic2Slot& slot, uint32_t size) {
  if (slot.kind == Sonic2SlotKind::kArt) return kLargestStreamAddress + 1;
  if (slot.kind == Sonic2SlotKind::kSupplement) return UINT32_MAX;
  const std::optional<uint32_t> table = Sonic2LayoutTable(rom);
  return table ? uint64_t(*table) + kLargestLayoutOffset + size : 0;
}

Sonic2Stream Sonic2SlotStream(Sonic2Cache& cache, const Sonic2Slot& slot) {
  const int zone = slot.zone;
  if (slot.kind == Sonic2SlotKind::kLayout) {
    return {cache.s2Layouts[zone][slot.act], cache.s2LayoutsPacked[zone][slot.act],
            cache.s2LayoutPackedSize[zone][slot.act], slot};
  }
  if (slot.kind == Sonic2SlotKind::kSupplement) {
    const int i = slot.index;
    return {std::span(cache.s2Supplements[i]).first(Sonic2SupplementRoom(kSonic2Supplements[i])),
            cache.s2SupplementsPacked[i], cache.s2SupplementPackedSize[i], slot};
  }
  switch (slot.art) {
    case kS2ArtPatterns:
      return {cache.s2Patterns[zone], cache.s2PatternsPacked[zone], cache.s2PatternPackedSize[zone],
              slot};
    case kS2ArtBlocks:
      return {cache.s2Blocks[zone], cache.s2BlocksPacked[zone], cache.s2BlockPackedSize[zone],
              slot};
    case kS2ArtChunks:
      break;
  }
  return {cache.s2Chunks[zone], cache.s2ChunksPacked[zone], cache.s2ChunkPackedSize[zone], slot};
}

uint32_t Sonic2SlotPackedSize(const Sonic2Cache& cache, const Sonic2Slot& slot) {
  // The stream's buffers are only looked at.
  return Sonic2SlotStream(const_cast<Sonic2Cache&>(cache), slot).packedSize;
}

}  // namespace tesselor
