#include "objects/object_video_memory.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/game_rom_sonic1.h"

namespace tesselor {
namespace {

// The fixture's cues 0-3 share one list: one made-up pattern at video-memory byte 0xF000,
// byte i of it 200 x 29 + 13 i (mod 256).
constexpr uint32_t kCommonAddress = 0xF000;
uint8_t CommonByte(uint32_t i) {
  return static_cast<uint8_t>(200 * 29 + i * 13);
}

TEST(Sonic1ObjectVideoMemory, HoldsTheZonesCuesAndTheCommonOnes) {
  for (int revision = 0; revision < 2; ++revision) {
    testing::Sonic1RomBuilder builder(revision);
    const std::vector<uint8_t> rom = builder.Build();
    for (int zone = 0; zone < 6; ++zone) {
      std::vector<uint8_t> memory, zoneOnly;
      ASSERT_EQ(ReadSonic1ObjectVideoMemory(rom, kSonic1Revisions[revision], zone, memory), "");
      ASSERT_EQ(ReadSonic1VideoMemory(rom, kSonic1Revisions[revision], zone, zoneOnly), "");
      ASSERT_EQ(memory.size(), kVideoMemoryBytes);
      for (uint32_t i = 0; i < 32; ++i) {
        EXPECT_EQ(memory[kCommonAddress + i], CommonByte(i)) << revision << " " << zone;
        EXPECT_EQ(zoneOnly[kCommonAddress + i], 0) << revision << " " << zone;
      }
      // The zone's own art stays where its cues put it.
      for (const auto* cues : {&builder.Zone(zone).firstCue, &builder.Zone(zone).secondCue}) {
        for (const testing::Sonic1CueArt& art : *cues) {
          if (art.videoAddress <= kCommonAddress &&
              art.videoAddress + art.patterns.size() > kCommonAddress)
            continue;
          // The second cue writes over part of the first: compare with the zone-only read.
          for (std::size_t i = 0; i < art.patterns.size(); ++i)
            ASSERT_EQ(memory[art.videoAddress + i], zoneOnly[art.videoAddress + i]);
        }
      }
    }
  }
}

TEST(Sonic1ObjectVideoMemory, ACommonCueThatCannotBeReadLeavesTheMemoryAsItWas) {
  testing::Sonic1RomBuilder builder(0);
  std::vector<uint8_t> rom = builder.Build();
  // The common cues' list follows the table's 62 offsets; its first entry's art address goes
  // past the image's end. The zone's own cues are elsewhere and still read.
  const uint32_t list = kSonic1Revisions[0].cueTable + 62 * 2;
  rom[list + 2] = 0x00;
  rom[list + 3] = 0xFF;
  std::vector<uint8_t> zoneOnly;
  ASSERT_EQ(ReadSonic1VideoMemory(rom, kSonic1Revisions[0], 0, zoneOnly), "");
  std::vector<uint8_t> memory{1, 2, 3};
  EXPECT_NE(ReadSonic1ObjectVideoMemory(rom, kSonic1Revisions[0], 0, memory), "");
  EXPECT_EQ(memory, (std::vector<uint8_t>{1, 2, 3}));
}

}  // namespace
}  // namespace tesselor
