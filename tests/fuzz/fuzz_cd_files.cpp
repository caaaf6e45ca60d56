// The Sonic CD file readers on one file: the level's palette, layout and objects as a PC level
// file and as a Mega-CD module holds them (at the offsets of the level the first byte picks), the
// blocks and chunks files, and the pattern file, both as it is stored (SZDD) and expanded.
#include "cd/cd_blocks.h"
#include "cd/cd_chunks.h"
#include "cd/cd_layout.h"
#include "cd/cd_level_table.h"
#include "cd/cd_objects.h"
#include "cd/cd_palette.h"
#include "cd/cd_pattern_file.h"
#include "cd/cd_patterns.h"
#include "compressors/szdd.h"
#include "fuzz_support.h"
#include "objects/placement_list.h"

namespace tesselor::fuzz {
namespace {

void LevelFile(std::span<const uint8_t> file, const CdLevelOffsets& at, bool module) {
  ScreenPalette palette{};
  DecodeCdPalette(file, at.palette, module ? CdPaletteFormat::kModule : CdPaletteFormat::kPcFile,
                  palette);
  LayoutPlane planes[2];
  if (module) {
    DecodeCdModuleLayout(file, at.layout, planes);
  } else {
    DecodeCdPcLayout(file, at.layout, planes);
  }
  PlacementList& list = Emptied<PlacementList>();
  DecodeCdObjects(file, at.objects, module ? CdByteOrder::kBigEndian : CdByteOrder::kLittleEndian,
                  list);
  Require(list.objectCount <= kPlacementCapacity, "objects within the list");
}

}  // namespace

TESSELOR_FUZZ_TARGET(input) {
  if (input.empty()) return;
  const auto rows = CdLevelRows();
  const CdLevelRow& row = rows[input[0] % rows.size()];
  const auto file = input.subspan(1);
  for (const CdLevelOffsets& at : row.build) LevelFile(file, at, false);
  for (auto access : {CdModuleAccess::kRead, CdModuleAccess::kWrite}) {
    if (auto at = FindCdModuleOffsets(row.zone, row.act, row.period, access)) {
      LevelFile(file, *at, true);
    }
  }
  LevelBuffers& level = Emptied<LevelBuffers>();
  Require(DecodeCdBlocks(file, level) <= 1024, "at most 1,024 blocks");
  Require(DecodeCdChunks(file, level) <= 128, "at most 128 chunks");
  std::size_t decoded = 0;
  DecodeCdPatternFile(file, level, decoded);
  Require(decoded <= 2048, "at most 2,048 patterns");
  std::vector<uint8_t> expanded;
  if (compressors::DecodeSzdd(file, expanded, kCdPatternFileCapacity).status ==
      compressors::CodecStatus::kOk) {
    DecodeCdPatternFile(expanded, level, decoded);
  }
}

}  // namespace tesselor::fuzz
