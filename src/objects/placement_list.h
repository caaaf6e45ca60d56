// The placed items of a level, whatever game they came from: objects, ring groups (Sonic 2 and
// Sonic 3 & Knuckles keep rings apart from objects), the player start positions and the bumpers
// of Sonic 2's Casino Night Zone, in one array of records in that order.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tesselor {

// Seven 16-bit words; what each holds depends on the section.
struct PlacementRecord {
  uint16_t x = 0;        // position in pixels (a ring group: its first ring)
  uint16_t y = 0;        // bits 0-11 the position, bits 12-15 property nybble or ring shape
  uint16_t type = 0;     // object type (0-255), bumper type (16 bits); 0 for ring groups
  uint16_t subtype = 0;  // object subtype (0-255); 0 for ring groups
  uint16_t extra1 = 0;   // Sonic CD: the seventh byte of the entry
  uint16_t extra2 = 0;   // Sonic CD: edited in the object editor, kept by no file
  uint16_t spare = 0;
  friend bool operator==(const PlacementRecord&, const PlacementRecord&) = default;
};

// Far above any level of the games (a few hundred objects and ring groups at most).
constexpr std::size_t kPlacementCapacity = 8192;
// The player start position and the second one follow the ring groups.
constexpr std::size_t kStartRecords = 2;
// Both words of a start record Sonic CD's level has no position for; the cartridge readers
// leave such a record zero.
constexpr uint16_t kNoStartWord = 0xFFFF;

struct ZoneAct {
  uint8_t zone = 0;
  uint8_t act = 0;
  friend bool operator==(const ZoneAct&, const ZoneAct&) = default;
};

// Sections, by index: objects [0, objectCount), ring groups [objectCount, StartIndex()), the
// start position at StartIndex() and the second one after it, then bumperCount bumpers.
struct PlacementList {
  std::array<PlacementRecord, kPlacementCapacity> records{};
  uint16_t objectCount = 0;
  uint16_t ringCount = 0;
  uint16_t bumperCount = 0;
  // Non-zero when the level has a second start position: the Sonic 3 & Knuckles reader keeps
  // that position's place in the ROM image here.
  uint32_t hasSecondStart = 0;
  // The level whose objects the cartridge reader read last; object writes go only there, and
  // its zone picks the zone appearance of the object definitions.
  ZoneAct objectsLevel;
  // Sections in which the object editor has moved an item to another x since they were last
  // put in order or read. Only these are sorted again, so a list nobody moved keeps the order
  // its file gave it and is written back byte for byte.
  bool objectsMoved = false;
  bool ringsMoved = false;
  bool bumpersMoved = false;

  std::size_t FirstRing() const { return objectCount; }
  std::size_t StartIndex() const { return std::size_t{objectCount} + ringCount; }
  std::size_t SecondStartIndex() const { return StartIndex() + 1; }
  std::size_t FirstBumper() const { return StartIndex() + kStartRecords; }

  std::span<PlacementRecord> Objects() { return Section(0, objectCount); }
  std::span<PlacementRecord> Rings() { return Section(FirstRing(), ringCount); }
  std::span<PlacementRecord> Bumpers() { return Section(FirstBumper(), bumperCount); }

  // Notes that the item at `index` moved along x; the start positions are never sorted.
  void MarkMoved(std::size_t index) {
    if (index < objectCount) {
      objectsMoved = true;
    } else if (index < StartIndex()) {
      ringsMoved = true;
    } else if (index >= FirstBumper() && index < FirstBumper() + bumperCount) {
      bumpersMoved = true;
    }
  }
  // A freshly read list is in its file's order.
  void ClearMoved() { objectsMoved = ringsMoved = bumpersMoved = false; }

  // The records a reader may fill from `first`, leaving `keep` records free at the end for
  // the sections that follow. Empty when nothing fits.
  std::span<PlacementRecord> RoomFrom(std::size_t first, std::size_t keep = 0) {
    if (first + keep >= records.size()) return {};
    return std::span(records).subspan(first, records.size() - keep - first);
  }

 private:
  std::span<PlacementRecord> Section(std::size_t first, std::size_t count) {
    first = std::min(first, records.size());
    return std::span(records).subspan(first, std::min(count, records.size() - first));
  }
};

// The top four bits of an object's y word select its property entry; the rest is the position.
constexpr uint8_t PropertyNybble(uint16_t y) {
  return static_cast<uint8_t>(y >> 12);
}
constexpr uint16_t PositionY(uint16_t y) {
  return y & 0x0FFF;
}

// A ring group's shape is the top four bits of its y word: n = 0-7 is a row of n + 1 rings to
// the right of the first, n = 8-15 a column of n - 7 rings below it, 24 pixels apart.
constexpr int kRingSpacing = 24;
struct RingPosition {
  int x = 0;
  int y = 0;
  friend bool operator==(const RingPosition&, const RingPosition&) = default;
};
constexpr int RingGroupCount(uint16_t y) {
  const int shape = PropertyNybble(y);
  return shape < 8 ? shape + 1 : shape - 7;
}
constexpr RingPosition RingGroupRing(const PlacementRecord& group, int ring) {
  const int step = ring * kRingSpacing;
  if (PropertyNybble(group.y) < 8) return {group.x + step, PositionY(group.y)};
  return {group.x, PositionY(group.y) + step};
}

}  // namespace tesselor
