#include "editors/level_editor_keys.h"

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "support/game_id_print.h"

namespace tesselor::testing {
namespace {

struct LevelEditorKeysTest : ::testing::Test, EditorFixture {};

struct ChunkStepCase {
  GameId game;
  uint16_t chunkSize;
  uint16_t from;
  char key;
  uint16_t expected;
};

TEST_F(LevelEditorKeysTest, AAndZStepTheChunkWrappingAtTheLevelsChunkCount) {
  const ChunkStepCase cases[] = {
      {GameId::kSonic2, 128, 5, 'A', 4},    {GameId::kSonic2, 128, 0, 'A', 255},
      {GameId::kSonic2, 128, 255, 'Z', 0},  {GameId::kSonic2, 128, 254, 'Z', 255},
      {GameId::kSonic1, 256, 0, 'A', 127},  {GameId::kSonic1, 256, 127, 'Z', 0},
      {GameId::kSonic1, 256, 0x85, 'Z', 0}, {GameId::kSonicCd, 256, 1, 'A', 0},
  };
  for (const ChunkStepCase& k : cases) {
    UseGame(k.game, k.chunkSize);
    s.view.selectedChunk = k.from;
    Tap(k.key, [&] { LevelFrame(); });
    EXPECT_EQ(s.view.selectedChunk, k.expected) << k.key << " from " << k.from;
  }
}

TEST_F(LevelEditorKeysTest, AKeyHeldActsOnce) {
  s.view.selectedChunk = 10;
  Press('Z');
  for (int frame = 0; frame < 4; ++frame) LevelFrame();
  EXPECT_EQ(s.view.selectedChunk, 11);
  Release('Z');
  LevelFrame();
  Tap('Z', [&] { LevelFrame(); });
  EXPECT_EQ(s.view.selectedChunk, 12);
}

TEST_F(LevelEditorKeysTest, ScrollStepStopsAt16And256) {
  const struct {
    uint16_t from;
    char key;
    uint16_t expected;
  } cases[] = {{16, 'H', 16}, {32, 'H', 16}, {256, 'B', 256}, {240, 'B', 256}};
  for (const auto& k : cases) {
    s.view.scrollStep = k.from;
    Tap(k.key, [&] { LevelFrame(); });
    EXPECT_EQ(s.view.scrollStep, k.expected);
  }
}

TEST_F(LevelEditorKeysTest, QCyclesTheCollisionViewThroughThePathsTheLevelHas) {
  CollisionData& collision = s.level->collision;
  collision.shapes.held = true;
  const struct {
    uint8_t paths;
    std::vector<int> views;  // after each press, from off
  } cases[] = {{2, {1, 2, 3, 0, 1}}, {1, {1, 3, 0}}, {0, {0, 0}}};
  for (const auto& k : cases) {
    collision.pathCount = k.paths;
    s.view.showCollision = 0;
    for (int expected : k.views) {
      Tap('Q', [&] { LevelFrame(); });
      EXPECT_EQ(s.view.showCollision, expected) << int(k.paths);
    }
  }
}

TEST_F(LevelEditorKeysTest, KeysDoNothingWhileInactive) {
  s.view.appActive = 0;
  s.view.selectedChunk = 3;
  Tap('Z', [&] { LevelFrame(); });
  EXPECT_EQ(s.view.selectedChunk, 3);
}

TEST_F(LevelEditorKeysTest, IAndOEnterTheOtherEditors) {
  int tileEntries = 0, objectEntries = 0;
  switches.enterTileEditor = [&] { ++tileEntries; };
  switches.enterObjectEditor = [&] { ++objectEntries; };
  Tap('I', [&] { LevelFrame(); });
  Tap('O', [&] { LevelFrame(); });
  EXPECT_EQ(tileEntries, 1);
  EXPECT_EQ(objectEntries, 1);
}

TEST_F(LevelEditorKeysTest, WithoutEntryStepsIAndOOnlyChangeTheMode) {
  LevelEditorContext c{s.Context(), s.view,    s.platform, *s.level, *list,
                       definitions, *graphics, level,      switches};
  Tap('I', [&] { HandleLevelEditorKeys(c); });
  EXPECT_EQ(s.view.editorMode, kTileEditor);
  Tap('O', [&] { HandleLevelEditorKeys(c); });
  EXPECT_EQ(s.view.editorMode, kObjectEditor);
}

}  // namespace
}  // namespace tesselor::testing
