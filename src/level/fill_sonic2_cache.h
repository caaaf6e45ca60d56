// Unpacking Sonic 2's whole level set into the cache when its ROM is opened.
//
// The level table at 0x42594 has a 12-byte entry per zone whose bytes 1-3, 5-7 and 9-11 are the
// 24-bit addresses of the zone's Kosinski-packed patterns, block mappings and chunk mappings.
// The layouts are found through the table T named by the 32-bit value at 0xE46E: the packed
// layout of an act is at T + the 16-bit offset at T + zone x 4 + act x 2. The supplements some
// zones unpack over that art are found at their operands (level/sonic2_supplements.h).
#pragma once

#include <cstdint>
#include <span>

#include "level/level_context.h"
#include "level/sonic2_cache.h"

namespace tesselor {

inline constexpr uint32_t kSonic2LevelTable = 0x42594;
inline constexpr uint32_t kSonic2LevelEntryBytes = 12;
inline constexpr uint32_t kSonic2LayoutTablePointer = 0xE46E;

// The core. Every zone's buffers are cleared before its streams are unpacked into them, so
// bytes past a short stream's end are zero. A stream that cannot be found, does not decode, or
// is longer than its packed buffer leaves that part of the zone zero-filled, with its packed
// length 0; the result names each such zone and kind, one a line (empty when all decoded). A
// supplement that is not there is not a fault: many images have none.
ReadFault FillSonic2CacheFromRom(std::span<const uint8_t> rom, Sonic2Cache& cache);

// Sets Sonic2Cache::s2StreamRoom from where the image's pointers name the cache's streams.
void FindSonic2StreamRooms(std::span<const uint8_t> rom, Sonic2Cache& cache);

// Fills the cache from the loaded ROM image and tells the user once about the streams that
// could not be unpacked.
void FillSonic2Cache(LevelContext& context);

}  // namespace tesselor
