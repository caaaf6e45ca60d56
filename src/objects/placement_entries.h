// The entry formats in which the games store placed items, and reading and writing lists of
// them. Every function works on the bytes it is given and checks every bound; an entry list is
// read until its end mark, the end of the bytes or the end of the room given for its records.
//
//   object (Sonic 1, Sonic 2 and its prototype, Sonic 3 & Knuckles), 6 bytes:
//       x, y (with the property nybble), type byte, subtype byte; ends at a first byte of 0xFF
//   ring group (Sonic 2 and its prototype, Sonic 3 & Knuckles), 4 bytes:
//       x, y (with the group shape); ends at a first byte of 0xFF
//   bumper (Sonic 2's Casino Night Zone), 6 bytes:
//       type, x, y; ends at a third byte (the high byte of x) of 0xFF
//   start position, 4 bytes: x, y
//   Sonic CD object, 8 bytes, big-endian on the Mega-CD and little-endian in the PC files:
//       x, y, type byte, subtype byte, extra byte, one byte not used; ends at x 0xFFFF with y 0
// Words are big-endian except in the Sonic CD PC files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "objects/placement_list.h"

namespace tesselor {

constexpr std::size_t kObjectEntryBytes = 6;
constexpr std::size_t kRingEntryBytes = 4;
constexpr std::size_t kBumperEntryBytes = 6;
constexpr std::size_t kStartEntryBytes = 4;
constexpr std::size_t kCdObjectEntryBytes = 8;

enum class ByteOrder : uint8_t { kBigEndian, kLittleEndian };

// Why reading a list stopped.
enum class ListEnd : uint8_t {
  kEndMark,   // the list's end mark: the whole list was read
  kRoomFull,  // every record of the room was filled before the end mark
  kBytesEnd,  // the bytes ended before the end mark
};

struct EntryListRead {
  uint16_t count = 0;  // records filled, from the first record of the room
  ListEnd end = ListEnd::kEndMark;
};

// Reading fills whole records (fields the entry does not hold become 0) from room[0] on.
EntryListRead ReadObjectEntries(std::span<const uint8_t> bytes, std::size_t offset,
                                std::span<PlacementRecord> room);
EntryListRead ReadRingEntries(std::span<const uint8_t> bytes, std::size_t offset,
                              std::span<PlacementRecord> room);
EntryListRead ReadBumperEntries(std::span<const uint8_t> bytes, std::size_t offset,
                                std::span<PlacementRecord> room);
EntryListRead ReadCdObjectEntries(std::span<const uint8_t> bytes, std::size_t offset,
                                  ByteOrder order, std::span<PlacementRecord> room);
// Sets the record's x and y. False, changing nothing, when the bytes do not hold the entry.
bool ReadStartPosition(std::span<const uint8_t> bytes, std::size_t offset, PlacementRecord& record);

// Writing goes over the entries the bytes already hold, up to their own end mark, so the list
// keeps its length and end mark: entry i takes records[i]. It stops at the end mark, at the end
// of the bytes or of the records (entries left over keep their bytes). Returns the number of
// entries written.
std::size_t WriteObjectEntries(std::span<uint8_t> bytes, std::size_t offset,
                               std::span<const PlacementRecord> records);
std::size_t WriteRingEntries(std::span<uint8_t> bytes, std::size_t offset,
                             std::span<const PlacementRecord> records);
std::size_t WriteBumperEntries(std::span<uint8_t> bytes, std::size_t offset,
                               std::span<const PlacementRecord> records);
// The eighth byte of each entry is left as it is.
std::size_t WriteCdObjectEntries(std::span<uint8_t> bytes, std::size_t offset, ByteOrder order,
                                 std::span<const PlacementRecord> records);
bool WriteStartPosition(std::span<uint8_t> bytes, std::size_t offset,
                        const PlacementRecord& record);

}  // namespace tesselor
