#include "level/export_side_file.h"

#include <gtest/gtest.h>

#include "export_fixture.h"

namespace tesselor {
namespace {

using testing::ExportFixture;
using K = SideFileKind;
using Names = std::set<std::string>;

struct RouteCase {
  int32_t game;
  K kind;
  const char* name;
  Names written;
};

// The files each export leaves in the start-up directory, by game.
const RouteCase kRoutes[] = {
    {2, K::kPalette, "S1Pal.dat", {"S1Pal.dat", "S2MainP.dat"}},
    {2, K::kObjects, "S1Obj.dat", {"S1Obj.dat"}},
    {2, K::kLayout, "S1Level.dat", {"S1FG.DAT", "S1BG.DAT"}},
    {2, K::kBlocks, "S1Block.dat", {"S1Block.dat"}},
    {2, K::kChunks, "S1Chunk.dat", {"S1Chunk.dat"}},
    {2, K::kPatterns, "S1Tile.dat", {"S1Tile.dat"}},
    {1, K::kObjects, "S1Obj.dat", {}},  // 1 names no game
    {4, K::kPalette, "S2Pal.dat", {"S2Pal.dat", "S2MainP.dat"}},
    {4, K::kObjects, "S2Obj.dat", {"S2Obj.dat", "S2Rng.dat"}},
    {4, K::kLayout, "S2lev.dat", {"S2lev.dat"}},
    {4, K::kBlocks, "S2Block.dat", {"S2Block.dat"}},
    {4, K::kChunks, "S2Chunk.dat", {"S2Chunk.dat"}},
    {4, K::kPatterns, "S2Tile.dat", {"S2Tile.dat"}},
    {3, K::kObjects, "S2BObj.dat", {"S2BObj.dat", "S2Rng.dat"}},
    {3, K::kLayout, "S2lev.dat", {}},
    {6, K::kBlocks, "S2Block.dat", {}},
    {7, K::kPalette, "SCDPal.dat", {"SCDPal.dat", "S2MainP.dat"}},
    {0, K::kPalette, "S1Pal.dat", {}},
};

TEST(ExportSideFile, RunsTheExporterOfTheGamesFamily) {
  for (const RouteCase& c : kRoutes) {
    ExportFixture f(c.game);
    f.level->patternDataSize = 1000;  // no question about the pattern count
    f.s2->s2PatternSize[0] = 2000;
    ExportSideFile(f.context, f.libraries, c.kind, c.name);
    EXPECT_EQ(f.Names(), c.written) << c.game << " " << c.name;
    EXPECT_TRUE(f.platform.messages.empty()) << c.game << " " << c.name;
  }
}

TEST(ExportAll, WritesEveryFileOfTheGame) {
  struct Case {
    int32_t game;
    Names written;
  } cases[] = {
      {2,
       {"S1Pal.dat", "S2MainP.dat", "S1Obj.dat", "S1FG.DAT", "S1BG.DAT", "S1Block.dat",
        "S1Chunk.dat", "S1Tile.dat"}},
      {4,
       {"S2Pal.dat", "S2MainP.dat", "S2Obj.dat", "S2Rng.dat", "S2Level.dat", "S2Block.dat",
        "S2Chunk.dat", "S2Tile.dat"}},
      {6, {"S3KObj.dat", "S2Rng.dat"}},
      {8, {"S3KPCObj.dat", "S2Rng.dat"}},
  };
  for (const Case& c : cases) {
    ExportFixture f(c.game);
    f.level->patternDataSize = 1000;
    ExportAll(f.context, f.libraries);
    EXPECT_EQ(f.Names(), c.written) << c.game;
  }
}

}  // namespace
}  // namespace tesselor
