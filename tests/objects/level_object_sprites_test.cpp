#include "objects/level_object_sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/game_rom_sonic1.h"
#include "support/object_code_rom.h"

namespace tesselor {
namespace {

// The fixture's common cue pattern: video-memory byte 0xF000 is pattern 0x780; byte i of it
// is 200 x 29 + 13 i (mod 256).
uint8_t CommonByte(uint32_t i) {
  return static_cast<uint8_t>(200 * 29 + i * 13);
}

std::vector<uint8_t> ImageWithObjectCode(int revision) {
  std::vector<uint8_t> image = testing::Sonic1RomBuilder(revision).Build();
  EXPECT_TRUE(std::all_of(image.begin() + test::kFixtureObjectCode,
                          image.begin() + test::kFixtureObjectMappings + 0x100,
                          [](uint8_t b) { return b == 0; }));
  test::PutFixtureObjectCode(image);
  return image;
}

struct Opened {
  GameState game;
  LoadedFileTable files;
  PlacementList list;
};

void Open(Opened& o, int revision, std::vector<uint8_t> image) {
  o.game.currentGame = GameId::kSonic1;
  o.game.sonic1Revision = static_cast<int8_t>(revision);
  o.files.romSlot = StoreBytesInSlot(o.files, "s1.bin", std::move(image));
  o.list.objectCount = 3;
  o.list.records[0].type = 0x01;
  o.list.records[1].type = 0x81;  // bit 7 is a flag: still object 1
  o.list.records[2].type = 0x02;
}

TEST(LevelObjectSprites, Sonic1ObjectsAreDrawnFromTheirCodeWithTheCommonPatterns) {
  for (int revision = 0; revision < 2; ++revision) {
    Opened o;
    Open(o, revision, ImageWithObjectCode(revision));
    LevelObjectSprites cache;
    const ObjectCodeSprites* sprites = CurrentObjectCodeSprites(cache, o.game, o.files, o.list);
    ASSERT_NE(sprites, nullptr) << revision;
    const ObjectCodeSprite& one = sprites->byId[1];
    ASSERT_TRUE(one.drawn);
    EXPECT_EQ(one.frame.dx, -4);
    EXPECT_EQ(one.frame.dy, -4);
    ASSERT_EQ(one.frame.image.width, 8u);
    ASSERT_EQ(one.frame.image.height, 8u);
    for (uint32_t p = 0; p < 64; ++p) {
      const uint8_t pair = CommonByte(p / 2);
      const int colour = p % 2 == 0 ? pair >> 4 : pair & 15;
      EXPECT_EQ(one.frame.image.frame[p], colour == 0 ? 0 : 32 + colour) << p;
    }
    const ObjectDrawCounts counts = CountObjectDraws(sprites, o.list);
    EXPECT_EQ(counts.fromCode, 2u);
    EXPECT_EQ(counts.fromSheets, 1u);
    ASSERT_EQ(counts.found.size(), 1u);
    EXPECT_EQ(counts.found[0].first, 1);
    EXPECT_EQ(counts.found[0].second, AppearanceSource::kInstructions);
    // Asked again for the same image and zone: the same sprites, not built again.
    EXPECT_EQ(CurrentObjectCodeSprites(cache, o.game, o.files, o.list), sprites);
  }
}

TEST(LevelObjectSprites, OtherGamesAndImagesWithoutObjectCodeFallBackToTheSheets) {
  Opened plain;
  Open(plain, 0, testing::Sonic1RomBuilder(0).Build());
  LevelObjectSprites cache;
  const ObjectCodeSprites* none =
      CurrentObjectCodeSprites(cache, plain.game, plain.files, plain.list);
  const ObjectDrawCounts counts = CountObjectDraws(none, plain.list);
  EXPECT_EQ(counts.fromCode, 0u);
  EXPECT_EQ(counts.fromSheets, 3u);

  Opened other;
  Open(other, 0, ImageWithObjectCode(0));
  other.game.currentGame = GameId::kSonic2;
  EXPECT_EQ(CurrentObjectCodeSprites(cache, other.game, other.files, other.list), nullptr);
  EXPECT_EQ(CountObjectDraws(nullptr, other.list).fromSheets, 3u);
}

}  // namespace
}  // namespace tesselor
