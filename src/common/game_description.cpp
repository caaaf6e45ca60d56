#include "common/game_description.h"

namespace tesselor {
namespace {

using K = SideFileKind;

constexpr SideFile kSonic1All[] = {{K::kPalette, "S1Pal.dat"},  {K::kObjects, "S1Obj.dat"},
                                   {K::kLayout, "S1FG.DAT"},    {K::kBlocks, "S1Block.dat"},
                                   {K::kChunks, "S1Chunk.dat"}, {K::kPatterns, "S1Tile.dat"}};
constexpr SideFile kSonic2PrototypeAll[] = {{K::kObjects, "S2BObj.dat"}};
// The single layout export writes "S2lev.dat", the "all" export "S2Level.dat".
constexpr SideFile kSonic2All[] = {{K::kPalette, "S2Pal.dat"},  {K::kObjects, "S2Obj.dat"},
                                   {K::kLayout, "S2Level.dat"}, {K::kBlocks, "S2Block.dat"},
                                   {K::kChunks, "S2Chunk.dat"}, {K::kPatterns, "S2Tile.dat"}};
// The single objects export of Sonic 3 & Knuckles writes "S3K.dat", the "all" export this.
constexpr SideFile kSonic3KAll[] = {{K::kObjects, "S3KObj.dat"}};
constexpr SideFile kSonicCdAll[] = {{K::kObjects, "SCDObj.dat"}};
constexpr SideFile kPcCollectionAll[] = {{K::kObjects, "S3KPCObj.dat"}};

// Side-file names by SideFileKind: palette, objects, layout, blocks, chunks, patterns.
constexpr GameDescription kGames[] = {
    {GameId::kSonic1,
     "Sonic the Hedgehog",
     256,
     "s1obj",
     true,
     MenuSet::kSonic1,
     {true, {128, 16, 16384, 3072, 4096}},
     OpeningStep::kPatchSonic1Rom,
     LevelHome::kCartridge,
     RomMappings::kSonic1Revision,
     StatePalette::kRefused,
     true,
     false,
     ExportFamily::kSonic1,
     {{"S1Pal.dat", "S1Obj.dat", "S1FG.DAT", "S1Block.dat", "S1Chunk.dat", "S1Tile.dat"},
      kSonic1All,
      true}},
    {GameId::kSonic2Prototype,
     "Sonic the Hedgehog 2 prototype",
     128,
     "s2bobj",
     true,
     MenuSet::kSonic2,
     {true, {128, 16, 16384, 2048, 4096}},
     OpeningStep::kNone,
     LevelHome::kCartridge,
     RomMappings::kStateWithLayout,
     StatePalette::kUnread,
     true,
     false,
     ExportFamily::kObjects,
     {{"S2BPal.dat", "S2BObj.dat", "", "", "", ""}, kSonic2PrototypeAll, true}},
    {GameId::kSonic2,
     "Sonic the Hedgehog 2",
     128,
     "s2obj",
     false,
     MenuSet::kSonic2,
     {true, {256, 16, 16384, 2048, 4096}},
     OpeningStep::kFillSonic2Cache,
     LevelHome::kCartridge,
     RomMappings::kSonic2Streams,
     StatePalette::kUnread,
     true,
     false,
     ExportFamily::kSonic2,
     {{"S2Pal.dat", "S2Obj.dat", "S2lev.dat", "S2Block.dat", "S2Chunk.dat", "S2Tile.dat"},
      kSonic2All,
      true}},
    // Sonic 3 & Knuckles keeps the level size it had.
    {GameId::kSonic3K,
     "Sonic 3 & Knuckles",
     128,
     "s3kobj",
     true,
     MenuSet::kSonic3K,
     {false, {0, 0, 0, 0, 4096}},
     OpeningStep::kNone,
     LevelHome::kCartridge,
     RomMappings::kState,
     StatePalette::kSonic3K,
     true,
     false,
     ExportFamily::kObjects,
     {{"S3KPal.dat", "S3K.dat", "", "", "", ""}, kSonic3KAll, false}},
    {GameId::kSonicCd,
     "Sonic CD",
     256,
     "scdobj",
     false,
     MenuSet::kSonicCd,
     {true, {64, 8, 16384, 2048, 4096}},
     OpeningStep::kNone,
     LevelHome::kGameFiles,
     RomMappings::kNone,
     StatePalette::kUnread,
     false,
     true,
     ExportFamily::kObjects,
     {{"SCDPal.dat", "SCDObj.dat", "", "", "", ""}, kSonicCdAll, false}},
    {GameId::kPcCollection,
     "Sonic & Knuckles Collection (PC)",
     128,
     "",
     true,
     std::nullopt,
     {false, {}},
     OpeningStep::kNone,
     LevelHome::kCartridge,
     RomMappings::kNone,
     StatePalette::kUnread,
     false,
     false,
     ExportFamily::kObjects,
     {{"S3KPCPal.dat", "S3KPCObj.dat", "", "", "", ""}, kPcCollectionAll, false}},
};

}  // namespace

const GameDescription* FindGameDescription(GameId game) {
  for (const GameDescription& description : kGames)
    if (description.game == game) return &description;
  return nullptr;
}

bool LevelsInGameFiles(GameId game) {
  const GameDescription* description = FindGameDescription(game);
  return description != nullptr && description->levelHome == LevelHome::kGameFiles;
}

bool PlacementsHaveExtras(GameId game) {
  const GameDescription* description = FindGameDescription(game);
  return description != nullptr && description->placementExtras;
}

RomMappings RomMappingsOf(GameId game) {
  const GameDescription* description = FindGameDescription(game);
  return description ? description->romMappings : RomMappings::kNone;
}

StatePalette StatePaletteOf(const GameState& game) {
  const GameDescription* description = FindGameDescription(game.currentGame);
  return description ? description->statePalette : StatePalette::kUnread;
}

}  // namespace tesselor
