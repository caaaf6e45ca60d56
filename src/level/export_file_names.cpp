#include "level/export_file_names.h"

namespace tesselor {
namespace {

using K = ExportKind;

struct ExportNames {
  int32_t game;
  ExportFamily family;
  std::string_view palette, objects, layout, blocks, chunks, patterns;
  std::span<const ExportStep> all;
};

constexpr ExportStep kSonic1All[] = {{K::kPalette, "S1Pal.dat"},  {K::kObjects, "S1Obj.dat"},
                                     {K::kLayout, "S1FG.DAT"},    {K::kBlocks, "S1Block.dat"},
                                     {K::kChunks, "S1Chunk.dat"}, {K::kPatterns, "S1Tile.dat"}};
// The single layout export writes "S2lev.dat", the "all" export "S2Level.dat".
constexpr ExportStep kSonic2All[] = {{K::kPalette, "S2Pal.dat"},  {K::kObjects, "S2Obj.dat"},
                                     {K::kLayout, "S2Level.dat"}, {K::kBlocks, "S2Block.dat"},
                                     {K::kChunks, "S2Chunk.dat"}, {K::kPatterns, "S2Tile.dat"}};
constexpr ExportStep kSonic2PrototypeAll[] = {{K::kObjects, "S2BObj.dat"}};
constexpr ExportStep kGame5All[] = {{K::kObjects, "S3Obj.dat"}};
// The single objects export of Sonic 3 & Knuckles writes "S3K.dat", the "all" export this.
constexpr ExportStep kSonic3KAll[] = {{K::kObjects, "S3KObj.dat"}};
constexpr ExportStep kSonicCdAll[] = {{K::kObjects, "SCDObj.dat"}};
constexpr ExportStep kPcCollectionAll[] = {{K::kObjects, "S3KPCObj.dat"}};

constexpr ExportNames kExportNames[] = {
    {1, ExportFamily::kSonic1, "S1Pal.dat", "S1Obj.dat", "S1FG.DAT", "S1Block.dat", "S1Chunk.dat",
     "S1Tile.dat", kSonic1All},
    {2, ExportFamily::kSonic1, "S1Pal.dat", "S1Obj.dat", "S1FG.DAT", "S1Block.dat", "S1Chunk.dat",
     "S1Tile.dat", kSonic1All},
    {3, ExportFamily::kObjects, "S2BPal.dat", "S2BObj.dat", "", "", "", "", kSonic2PrototypeAll},
    {4, ExportFamily::kSonic2, "S2Pal.dat", "S2Obj.dat", "S2lev.dat", "S2Block.dat", "S2Chunk.dat",
     "S2Tile.dat", kSonic2All},
    {5, ExportFamily::kObjects, "S3Pal.dat", "S3Obj.dat", "", "", "", "", kGame5All},
    {6, ExportFamily::kObjects, "S3KPal.dat", "S3K.dat", "", "", "", "", kSonic3KAll},
    {7, ExportFamily::kObjects, "SCDPal.dat", "SCDObj.dat", "", "", "", "", kSonicCdAll},
    {8, ExportFamily::kObjects, "S3KPCPal.dat", "S3KPCObj.dat", "", "", "", "", kPcCollectionAll},
};

const ExportNames* FindNames(int32_t game) {
  for (const ExportNames& names : kExportNames) {
    if (names.game == game) return &names;
  }
  return nullptr;
}

}  // namespace

ExportFamily ExportFamilyOf(int32_t game) {
  const ExportNames* names = FindNames(game);
  return names ? names->family : ExportFamily::kNone;
}

std::string_view ExportFileName(int32_t game, ExportKind kind) {
  const ExportNames* names = FindNames(game);
  if (names == nullptr) return {};
  switch (kind) {
    case K::kPalette:
      return names->palette;
    case K::kObjects:
      return names->objects;
    case K::kLayout:
      return names->layout;
    case K::kBlocks:
      return names->blocks;
    case K::kChunks:
      return names->chunks;
    case K::kPatterns:
      return names->patterns;
  }
  return {};
}

std::span<const ExportStep> ExportAllSteps(int32_t game) {
  const ExportNames* names = FindNames(game);
  return names ? names->all : std::span<const ExportStep>{};
}

}  // namespace tesselor
