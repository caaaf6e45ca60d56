// The art Sonic 2 adds to a zone after the art its level table entry names. Hill Top unpacks a
// Kosinski stream over Emerald Hill's patterns (from pattern 0x1FC) and blocks (from block
// 0x130); Wing Fortress one over Sky Chase's patterns (from pattern 0x307). The address of each
// stream is the 32-bit operand of the instruction that loads it. The game then copies a fixed
// number of patterns to video memory for those zones and for Death Egg, and the stream's own
// length for the others.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "level/sonic2_cache.h"

namespace tesselor {

struct Sonic2Supplement {
  int zone;
  Sonic2ArtKind kind;
  uint32_t operand;      // where in the ROM image the stream's 32-bit address is
  uint32_t destination;  // the byte of the zone's unpacked art the stream unpacks at
  uint32_t patterns;     // patterns the zone then has (0: as many as its art holds)
};

inline constexpr uint32_t kS2BytesPerPattern = 32;
inline constexpr Sonic2Supplement kSonic2Supplements[kSonic2SupplementCount] = {
    {7, kS2ArtPatterns, 0x4ED2, 0x1FC * kS2BytesPerPattern, 0x37E},
    {7, kS2ArtBlocks, 0xE404, 0x130 * kS2BlockWordsBytes, 0},
    {6, kS2ArtPatterns, 0x4EEE, 0x307 * kS2BytesPerPattern, 0x379},
};

// Zones whose pattern count the game fixes without a supplement.
struct Sonic2PatternLimit {
  int zone;
  uint32_t patterns;
};
inline constexpr Sonic2PatternLimit kSonic2PatternLimits[] = {{14, 0x326}};

// Streams start past the 68000's vectors and the cartridge header.
inline constexpr uint32_t kSonic2FirstStreamAddress = 0x200;

// The bytes of the zone's art of `kind` that a supplement may fill: from its destination to
// the end of the buffer the game unpacks it into (the block table, or the patterns' buffer).
std::size_t Sonic2SupplementRoom(const Sonic2Supplement& supplement);

// The index of each supplement that the ROM image had for `zone` and `kind`.
std::vector<int> Sonic2SupplementsOf(const Sonic2Cache& cache, int zone, Sonic2ArtKind kind);

// How many bytes of patterns the game copies to video memory for `zone`; nothing when it copies
// the whole stream (the zone's pattern size).
std::optional<uint32_t> Sonic2PatternLimitBytes(const Sonic2Cache& cache, int zone);

// The zone's art of `kind` as the game sees it: the unpacked stream of its entry, its
// supplements unpacked over that, and zero past the patterns the game copies.
std::vector<uint8_t> Sonic2ZoneArt(const Sonic2Cache& cache, int zone, Sonic2ArtKind kind);

// The zone's pattern bytes as the game loads them.
uint32_t Sonic2ZonePatternBytes(const Sonic2Cache& cache, int zone);

// Splits `art` (the zone's art of `kind` as edited) back into its streams: the returned bytes
// for the stream of the zone's entry, `supplements` (one buffer per Sonic2SupplementsOf) for its
// supplements. Each starts as `mainInRom` / `supplementsInRom` (what the ROM holds), and takes
// the edited bytes the game would show from it: the ones a supplement covers go to the
// supplement, none past the patterns the game copies.
std::vector<uint8_t> SplitSonic2ZoneArt(const Sonic2Cache& cache, int zone, Sonic2ArtKind kind,
                                        std::span<const uint8_t> art,
                                        std::span<const uint8_t> mainInRom,
                                        std::vector<std::vector<uint8_t>>& supplements);

// The other zones that have the zone's stream of `kind` (see Sonic2Cache::s2ArtOwner).
std::vector<int> Sonic2ZonesSharing(const Sonic2Cache& cache, int zone, Sonic2ArtKind kind);

}  // namespace tesselor
