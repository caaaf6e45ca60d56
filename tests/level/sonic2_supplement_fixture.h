// A Sonic 2 image with the art the game adds after the level art, laid out as the release has
// it: Hill Top (zone 7) names Emerald Hill's streams and unpacks supplements over its patterns
// (from pattern 0x1FC; the zone then has 0x37E patterns) and blocks (from block 0x130), Wing
// Fortress (zone 6) one over Sky Chase's patterns (from pattern 0x307; then 0x379 patterns),
// and Death Egg (zone 14) has more patterns than the 0x326 the game loads.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "support/game_rom_sonic2.h"

namespace tesselor::testing {

inline constexpr uint32_t kHillTopPatternOperand = 0x4ED2;
inline constexpr uint32_t kHillTopBlockOperand = 0xE404;
inline constexpr uint32_t kWingFortressPatternOperand = 0x4EEE;
inline constexpr int kEmeraldHill = 0, kWingFortress = 6, kHillTop = 7, kDeathEgg = 14,
                     kSkyChase = 16;
inline constexpr std::size_t kPatternBytes32 = 32;

struct SupplementCase {
  int zone;
  uint32_t operand;
  std::size_t destination;  // byte of the zone's art
  std::size_t shownBytes;   // the zone's pattern bytes, 0 for blocks
};
inline constexpr SupplementCase kHillTopPatterns{kHillTop, kHillTopPatternOperand, 0x1FC * 32,
                                                 0x37E * 32};
inline constexpr SupplementCase kHillTopBlocks{kHillTop, kHillTopBlockOperand, 0x980, 0};
inline constexpr SupplementCase kWingFortressPatterns{kWingFortress, kWingFortressPatternOperand,
                                                      0x307 * 32, 0x379 * 32};

// Made-up bytes unlike any zone's.
inline std::vector<uint8_t> SupplementBytes(std::size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i / 8 + i * 7);
  return bytes;
}

inline void AddSonic2Supplements(Sonic2RomBuilder& rom) {
  // Emerald Hill's art reaches past both of Hill Top's supplements; Sky Chase's past Wing
  // Fortress's.
  rom.Zone(kEmeraldHill) = MakeSonic2Zone(kEmeraldHill, 0x393 * 32, 0x180 * 8, 4096);
  rom.Zone(kSkyChase) = MakeSonic2Zone(kSkyChase, 0x320 * 32, 2000, 4096);
  rom.Zone(kDeathEgg) = MakeSonic2Zone(kDeathEgg, 0x340 * 32, 2000, 4096);
  rom.artOf[kHillTop] = kEmeraldHill;
  rom.artOf[kWingFortress] = kSkyChase;
  rom.supplements[kHillTopPatternOperand] = SupplementBytes((0x37E - 0x1FC) * 32, 0x31);
  rom.supplements[kHillTopBlockOperand] = SupplementBytes(0x40 * 8, 0x52);
  rom.supplements[kWingFortressPatternOperand] = SupplementBytes((0x379 - 0x307) * 32, 0x73);
}

// The zone's art as the game has it, from the fixture's data: the art of the zone its entry
// names, the supplement over it, and (for patterns) nothing past the zone's count.
inline std::vector<uint8_t> ExpectedArt(Sonic2RomBuilder& rom, const SupplementCase& c,
                                        std::size_t bufferBytes) {
  const Sonic2ZoneData& base = rom.Zone(rom.artOf.at(c.zone));
  std::vector<uint8_t> art = c.shownBytes != 0 ? base.patterns : base.blocks;
  art.resize(bufferBytes, 0);
  const std::vector<uint8_t>& added = rom.supplements.at(c.operand);
  std::copy(added.begin(), added.end(), art.begin() + static_cast<std::ptrdiff_t>(c.destination));
  if (c.shownBytes != 0) std::fill(art.begin() + c.shownBytes, art.end(), 0);
  return art;
}

}  // namespace tesselor::testing
