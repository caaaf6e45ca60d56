// A Sonic CD level's objects: 8-byte entries, x and y (16 bits each; y carries the property
// nybble), type, subtype, a seventh byte kept as extra1 and an eighth byte the editor leaves
// alone, up to the end mark, an entry with x 0xFFFF and y 0x0000. Little-endian in the PC level
// file, big-endian in the Mega-CD level module.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "cd/cd_context.h"

namespace tesselor {

constexpr std::size_t kCdObjectBytes = 8;

enum class CdByteOrder : uint8_t { kLittleEndian, kBigEndian };

// Cores; each returns what went wrong, empty when all went well. A list that runs off the end of
// `bytes` before its end mark is refused and changes nothing.
// Reading fills the objects from the first record (as many as the list has room for), and
// leaves no ring groups and both start positions at 0xFFFF, 0xFFFF.
std::string DecodeCdObjects(std::span<const uint8_t> bytes, uint32_t offset, CdByteOrder order,
                            PlacementList& list);
// Writing overwrites the entries the file holds, in order, with as many object records as
// there are of both (`written`); the byte after extra1 keeps its value.
std::string EncodeCdObjects(const PlacementList& list, CdByteOrder order, uint32_t offset,
                            std::span<uint8_t> bytes, std::size_t& written);
// Once written, `objectCount` becomes the number of entries written: a file with fewer entries
// than there are objects drops the objects it has no room for.
void KeepWrittenObjects(PlacementList& list, std::size_t written);

void ReadCdObjects(CdContext& context, const CdLevel& level);
void WriteCdObjects(CdContext& context, const CdLevel& level);

}  // namespace tesselor
