// The pointers through which Sonic 2 finds each packed stream of its level set: the 16-bit
// offset of each act's layout from the layouts' table (named by the 32-bit value at 0xE46E),
// the 24-bit addresses of each zone's patterns, blocks and chunks in its level table entry, and
// the 32-bit operand of each supplement. Zones and acts whose pointers name one address share
// that stream, as the game unpacks it for each of them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "level/sonic2_cache.h"

namespace tesselor {

enum class Sonic2SlotKind : uint8_t { kLayout, kArt, kSupplement };

// One pointer: `act` for a layout, `art` for a zone's art, `index` (of kSonic2Supplements)
// for a supplement.
struct Sonic2Slot {
  Sonic2SlotKind kind = Sonic2SlotKind::kLayout;
  int zone = 0;
  int act = 0;
  Sonic2ArtKind art = kS2ArtPatterns;
  int index = 0;
};

Sonic2Slot Sonic2LayoutSlot(int zone, int act);
Sonic2Slot Sonic2ArtSlot(int zone, Sonic2ArtKind art);
Sonic2Slot Sonic2SupplementSlot(int index);

// Pointers of one kind of data, which may share a stream: layouts with layouts, a kind of art
// with the same kind, supplements with supplements.
bool SameKindOfSlot(const Sonic2Slot& a, const Sonic2Slot& b);

// Every pointer of the level set: the 34 layouts, the 51 art streams, the 3 supplements.
const std::vector<Sonic2Slot>& AllSonic2Slots();

// The layouts' table, when its pointer lies within the image.
std::optional<uint32_t> Sonic2LayoutTable(std::span<const uint8_t> rom);

// The address the pointer names, when the pointer lies within the image (a supplement's only
// when it names a byte of the image past the header).
std::optional<uint32_t> Sonic2SlotAddress(std::span<const uint8_t> rom, const Sonic2Slot& slot);

// Points `slot` at `address`; false, changing nothing, when its field cannot hold it (a layout
// more than 64 KB past its table or before it, an art address past 16 MB) or lies outside the
// image.
bool SetSonic2SlotAddress(std::span<uint8_t> rom, const Sonic2Slot& slot, uint32_t address);

// The last byte a stream of `size` bytes for `slot` may end before: a layout's offset reaches
// 64 KB past its table; the other pointers reach the whole cartridge.
uint64_t Sonic2SlotLimit(std::span<const uint8_t> rom, const Sonic2Slot& slot, uint32_t size);

// The stream's buffers in the cache. A supplement's unpacked buffer is the room the game gives
// it.
struct Sonic2Stream {
  std::span<uint8_t> unpacked;
  std::span<uint8_t> packed;
  uint32_t& packedSize;
  Sonic2Slot slot;
};
Sonic2Stream Sonic2SlotStream(Sonic2Cache& cache, const Sonic2Slot& slot);
// The packed length the cache holds for the slot's stream.
uint32_t Sonic2SlotPackedSize(const Sonic2Cache& cache, const Sonic2Slot& slot);

}  // namespace tesselor
