// Streams packed again go where they were when they fit, to free space when they grew, and
// nothing else in the image changes: every byte range is compared before and after.
#include "level/place_sonic2_streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "common/bytes.h"
#include "compressors/kosinski.h"
#include "level/fill_sonic2_cache.h"
#include "level/write_sonic2_cache.h"
#include "support/game_rom_sonic2.h"
#include "writer_fixture.h"

namespace tesselor {
namespace {

using testing::Sonic2RomBuilder;
using testing::Sonic2ZoneData;
using testing::WriterFixture;

constexpr uint32_t kImageSize = 0x100000;  // 1 MB, padded with 0xFF as the game's image is
constexpr int kEmeraldHill = 0, kHillTop = 7;

struct Opened {
  Sonic2RomBuilder rom;
  WriterFixture f;
  std::vector<uint8_t> before;
  uint32_t dataEnd = 0;
  explicit Opened(uint32_t size = kImageSize, bool smallArt = false) {
    rom.layoutTableAt = Sonic2RomBuilder::kUnchangedLayoutTable;
    for (int zone = 0; smallArt && zone < Sonic2RomBuilder::kZones; ++zone) {
      Sonic2ZoneData& data = rom.Zone(zone);
      const Sonic2ZoneData small = testing::MakeSonic2Zone(zone, 64, 16, 128);
      data.patterns = small.patterns;
      data.blocks = small.blocks;
      data.chunks = small.chunks;
      data.layouts = {std::vector<uint8_t>(kS2LayoutBytes, 1),
                      std::vector<uint8_t>(kS2LayoutBytes, 2)};
    }
    rom.artOf = {{kHillTop, kEmeraldHill}};
    std::vector<uint8_t> image = rom.Build();
    dataEnd = static_cast<uint32_t>(image.size());
    if (image.size() < size) image.resize(size, 0xFF);
    before = image;
    f.LoadRom(GameId::kSonic2, std::move(image));
    FillSonic2Cache(f.context);
  }
  uint32_t Entry(int zone, int byte) const {
    return Sonic2RomBuilder::kLevelTable + uint32_t(zone) * 12 + uint32_t(byte);
  }
  uint32_t Address(Sonic2Slot slot) { return *Sonic2SlotAddress(f.Rom(), slot); }
};

// The ranges of `after` that differ from `before` (and every byte past its end), as
// [first, end) pairs.
std::vector<std::pair<uint32_t, uint32_t>> Changed(std::span<const uint8_t> before,
                                                   std::span<const uint8_t> after) {
  std::vector<std::pair<uint32_t, uint32_t>> ranges;
  for (uint32_t i = 0; i < after.size(); ++i) {
    if (i < before.size() && before[i] == after[i]) continue;
    if (!ranges.empty() && ranges.back().second == i) {
      ++ranges.back().second;
    } else {
      ranges.emplace_back(i, i + 1);
    }
  }
  return ranges;
}

// Every changed byte lies in one of `allowed`.
void ExpectOnlyChanged(std::span<const uint8_t> before, std::span<const uint8_t> after,
                       const std::vector<std::pair<uint32_t, uint32_t>>& allowed) {
  for (const auto& [first, end] : Changed(before, after)) {
    for (uint32_t i = first; i < end; ++i) {
      const bool inside = std::any_of(allowed.begin(), allowed.end(), [&](const auto& range) {
        return i >= range.first && i < range.second;
      });
      EXPECT_TRUE(inside) << "byte 0x" << std::hex << i << " changed";
      if (!inside) return;
    }
  }
}

std::vector<uint8_t> Unpack(std::span<const uint8_t> rom, uint32_t at, std::size_t size) {
  std::vector<uint8_t> bytes;
  const auto result = compressors::DecodeKosinski(rom.subspan(at), size, bytes);
  EXPECT_EQ(result.status, compressors::CodecStatus::kOk);
  return bytes;
}

std::vector<uint8_t> Noise(std::size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(size);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
  return bytes;
}

// A shorter stream goes where the old one was; nothing else, not even the rest of the old
// stream, changes.
TEST(PlaceSonic2Streams, AStreamThatFitsIsWrittenInItsPlace) {
  Opened o;
  const Sonic2Slot slot = Sonic2ArtSlot(4, kS2ArtBlocks);
  const uint32_t at = o.Address(slot);
  const uint32_t oldSize = o.f.s2->s2BlockPackedSize[4];
  ASSERT_EQ(at, o.rom.streamAddress[4][testing::kS2BlockStream]);
  std::vector<uint8_t> fresh(o.f.s2->s2Blocks[4].begin(), o.f.s2->s2Blocks[4].end());
  ASSERT_TRUE(
      StoreSonic2Stream(o.f.context, Sonic2SlotStream(*o.f.s2, slot), fresh, 1000, true, "blocks")
          .empty());
  ASSERT_LT(o.f.s2->s2BlockPackedSize[4], oldSize);
  EXPECT_EQ(o.f.Rom().size(), o.before.size());
  EXPECT_EQ(o.Address(slot), at);
  ExpectOnlyChanged(o.before, o.f.Rom(), {{at, at + o.f.s2->s2BlockPackedSize[4]}});
  fresh.resize(1000);
  EXPECT_EQ(Unpack(o.f.Rom(), at, kS2BlockBytes), fresh);
}

// A place keeps the room of the longest stream it held: after a shorter stream, one as long as
// the first goes back there.
TEST(PlaceSonic2Streams, APlaceKeepsItsRoomAfterAShorterStream) {
  Opened o;
  const Sonic2Slot slot = Sonic2ArtSlot(4, kS2ArtBlocks);
  const uint32_t at = o.Address(slot);
  const uint32_t oldSize = o.f.s2->s2BlockPackedSize[4];
  std::vector<uint8_t> fresh(o.f.s2->s2Blocks[4].begin(), o.f.s2->s2Blocks[4].end());
  for (std::size_t length : {std::size_t{1000}, std::size_t{2000}}) {
    ASSERT_TRUE(StoreSonic2Stream(o.f.context, Sonic2SlotStream(*o.f.s2, slot), fresh, length, true,
                                  "blocks")
                    .empty());
  }
  EXPECT_EQ(o.f.s2->s2BlockPackedSize[4], oldSize);
  EXPECT_EQ(o.Address(slot), at);
  EXPECT_EQ(o.f.Rom().size(), o.before.size());
  ExpectOnlyChanged(o.before, o.f.Rom(), {{at, at + oldSize}});
  fresh.resize(2000);
  EXPECT_EQ(Unpack(o.f.Rom(), at, kS2BlockBytes), fresh);
}

// A stream that grew goes to an even address in the padding; the entries of both zones that
// share it name the new one, and the old stream's bytes stay where they were.
TEST(PlaceSonic2Streams, AStreamThatGrewMovesAndStaysShared) {
  Opened o;
  const uint32_t oldAt = o.Address(Sonic2ArtSlot(kEmeraldHill, kS2ArtPatterns));
  ASSERT_EQ(o.Address(Sonic2ArtSlot(kHillTop, kS2ArtPatterns)), oldAt);
  ASSERT_EQ(o.f.s2->s2ArtOwner[kS2ArtPatterns][kHillTop], kEmeraldHill);
  const std::vector<uint8_t> fresh = Noise(kS2PatternBytes, 5);
  std::vector<Sonic2StreamUpdate> updates;
  for (int zone : {kEmeraldHill, kHillTop}) {
    updates.push_back(
        {Sonic2SlotStream(*o.f.s2, Sonic2ArtSlot(zone, kS2ArtPatterns)), fresh, 2048, false});
  }
  ASSERT_TRUE(StoreSonic2Streams(o.f.context, updates, "8x8 tiles").empty());
  const uint32_t size = o.f.s2->s2PatternPackedSize[kEmeraldHill];
  const uint32_t at = o.Address(Sonic2ArtSlot(kEmeraldHill, kS2ArtPatterns));
  EXPECT_EQ(o.Address(Sonic2ArtSlot(kHillTop, kS2ArtPatterns)), at);
  EXPECT_EQ(at % 2, 0u);
  EXPECT_GE(at, o.dataEnd);
  EXPECT_LE(at + size, kImageSize);
  EXPECT_EQ(o.f.Rom().size(), o.before.size());
  ExpectOnlyChanged(o.before, o.f.Rom(),
                    {{o.Entry(kEmeraldHill, 1), o.Entry(kEmeraldHill, 4)},
                     {o.Entry(kHillTop, 1), o.Entry(kHillTop, 4)},
                     {at, at + size}});
  const std::vector<uint8_t> expected(fresh.begin(), fresh.begin() + 2048);
  EXPECT_EQ(Unpack(o.f.Rom(), at, kS2PatternBytes), expected);
  EXPECT_EQ(o.f.s2->s2PatternsPacked[kHillTop], o.f.s2->s2PatternsPacked[kEmeraldHill]);
}

// An image that ends in data grows to take the moved stream.
TEST(PlaceSonic2Streams, AnImageWithoutPaddingGrows) {
  Opened o(0);
  const Sonic2Slot slot = Sonic2ArtSlot(3, kS2ArtChunks);
  const std::vector<uint8_t> fresh = Noise(kS2ChunkBytes, 9);
  ASSERT_TRUE(
      StoreSonic2Stream(o.f.context, Sonic2SlotStream(*o.f.s2, slot), fresh, 4096, false, "chunks")
          .empty());
  const uint32_t at = o.Address(slot);
  EXPECT_GE(at, o.before.size());
  EXPECT_EQ(at % 2, 0u);
  ASSERT_GE(o.f.Rom().size(), at + o.f.s2->s2ChunkPackedSize[3]);
  ExpectOnlyChanged(o.before, o.f.Rom(), {{o.Entry(3, 9), o.Entry(3, 12)}, {at, UINT32_MAX}});
  const std::vector<uint8_t> expected(fresh.begin(), fresh.begin() + 4096);
  EXPECT_EQ(Unpack(o.f.Rom(), at, kS2ChunkBytes), expected);
}

// Bytes the ROM already holds write nothing at all.
TEST(PlaceSonic2Streams, UnchangedStreamsLeaveTheImageAsItWas) {
  Opened o;
  for (const Sonic2Slot& slot : AllSonic2Slots()) {
    const Sonic2Stream stream = Sonic2SlotStream(*o.f.s2, slot);
    if (stream.packedSize == 0) continue;
    const std::vector<uint8_t> same(stream.unpacked.begin(), stream.unpacked.end());
    ASSERT_TRUE(StoreSonic2Stream(o.f.context, stream, same, stream.unpacked.size(), false, "data")
                    .empty());
  }
  EXPECT_EQ(o.f.Rom(), o.before);
}

// A layout that grew past what its table's 16-bit offsets reach (the padding lies far past
// it) moves with the table and the other layouts to the padding; the art stays where it is.
TEST(PlaceSonic2Streams, ALayoutOutOfReachMovesWithItsTable) {
  Opened o;
  const Sonic2Slot slot = Sonic2LayoutSlot(2, 1);
  const std::vector<uint8_t> fresh = Noise(kS2LayoutBytes, 3);
  ASSERT_TRUE(StoreSonic2Stream(o.f.context, Sonic2SlotStream(*o.f.s2, slot), fresh, kS2LayoutBytes,
                                false, "layout")
                  .empty());
  const uint32_t table = Read32BE(&o.f.Rom()[Sonic2RomBuilder::kLayoutPointer]);
  EXPECT_GE(table, o.dataEnd);
  EXPECT_EQ(table % 2, 0u);
  uint32_t end = table + 68;
  for (int zone = 0; zone < Sonic2RomBuilder::kZones; ++zone) {
    for (int act = 0; act < 2; ++act) {
      const uint32_t at = o.Address(Sonic2LayoutSlot(zone, act));
      EXPECT_EQ(at % 2, 0u);
      const std::vector<uint8_t> expected =
          zone == 2 && act == 1 ? fresh
                                : std::vector<uint8_t>(o.f.s2->s2Layouts[zone][act].begin(),
                                                       o.f.s2->s2Layouts[zone][act].end());
      EXPECT_EQ(Unpack(o.f.Rom(), at, kS2LayoutBytes), expected) << zone << " " << act;
      end = std::max(end, at + o.f.s2->s2LayoutPackedSize[zone][act]);
    }
  }
  EXPECT_EQ(o.f.Rom().size(), o.before.size());
  ExpectOnlyChanged(
      o.before, o.f.Rom(),
      {{Sonic2RomBuilder::kLayoutPointer, Sonic2RomBuilder::kLayoutPointer + 4}, {table, end}});
}

// A layout that grew moves within reach of its table when the padding lies within it.
TEST(PlaceSonic2Streams, ALayoutWithinReachMovesAlone) {
  Opened o(Sonic2RomBuilder::kUnchangedLayoutTable + 0xC000, true);
  ASSERT_LT(o.dataEnd, Sonic2RomBuilder::kUnchangedLayoutTable + 0x8000);
  const Sonic2Slot slot = Sonic2LayoutSlot(2, 1);
  const std::vector<uint8_t> fresh = Noise(kS2LayoutBytes, 3);
  ASSERT_TRUE(StoreSonic2Stream(o.f.context, Sonic2SlotStream(*o.f.s2, slot), fresh, kS2LayoutBytes,
                                false, "layout")
                  .empty());
  const uint32_t at = o.Address(slot);
  const uint32_t entry = Sonic2RomBuilder::kUnchangedLayoutTable + 2 * 4 + 2;
  ExpectOnlyChanged(o.before, o.f.Rom(),
                    {{entry, entry + 2}, {at, at + o.f.s2->s2LayoutPackedSize[2][1]}});
  EXPECT_GE(at, o.dataEnd);
  EXPECT_EQ(Unpack(o.f.Rom(), at, kS2LayoutBytes), fresh);
}

// A stream that could not be unpacked when the image was opened is not written over, and a write
// that holds one changes nothing, in the cache or the image.
TEST(PlaceSonic2Streams, AStreamThatWasNotUnpackedIsNotWrittenOver) {
  Opened o;
  o.f.s2->s2ChunkPackedSize[9] = 0;
  const auto cache = std::make_unique<Sonic2Cache>(*o.f.s2);
  std::vector<Sonic2StreamUpdate> updates;
  updates.push_back({Sonic2SlotStream(*o.f.s2, Sonic2ArtSlot(4, kS2ArtBlocks)),
                     Noise(kS2BlockBytes, 1), 2000, false});
  updates.push_back({Sonic2SlotStream(*o.f.s2, Sonic2ArtSlot(9, kS2ArtChunks)),
                     Noise(kS2ChunkBytes, 2), 4096, false});
  EXPECT_FALSE(StoreSonic2Streams(o.f.context, updates, "art").empty());
  EXPECT_EQ(o.f.Rom(), o.before);
  EXPECT_EQ(o.f.s2->s2Blocks[4], cache->s2Blocks[4]);
  EXPECT_EQ(o.f.s2->s2BlocksPacked[4], cache->s2BlocksPacked[4]);
  EXPECT_EQ(o.f.s2->s2BlockPackedSize[4], cache->s2BlockPackedSize[4]);
  EXPECT_EQ(o.f.s2->s2Chunks[9], cache->s2Chunks[9]);
  EXPECT_EQ(o.f.s2->s2ChunkPackedSize[9], 0u);
}

}  // namespace
}  // namespace tesselor
