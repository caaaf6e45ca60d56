#include "level/write_level.h"

#include <string>

#include "common/game_description.h"
#include "level/cartridge_tables.h"
#include "level/read_palette.h"
#include "level/write_layout.h"
#include "level/write_mappings.h"
#include "level/write_objects.h"
#include "level/write_palette.h"
#include "level/write_patterns.h"
#include "level/write_sonic2_blocks.h"

namespace tesselor {

void WriteLevel(WriteContext& context, int zone, int act) {
  if (FindCartridgeTables(context.game) == nullptr) {
    RefuseUnlessQuiet(context, kLevelsUnwritable, kEveryPart);
    return;
  }
  // Checked before anything is written, so that the level is written whole or not at all.
  if (RomMappingsOf(context.game.currentGame) == RomMappings::kSonic2Streams) {
    if (const auto found = FindBlockPastTable(context.level.chunkCells)) {
      ReportWriteFault(
          context.platform,
          BlockPastTableFault(*found, "Nothing was written for zone " + std::to_string(zone) +
                                          " act " + std::to_string(act) + "."));
      return;
    }
  }
  if (const WriteFault fault = ObjectsWriteFault(context, zone, act); !fault.empty()) {
    ReportWriteFault(context.platform, fault);
    return;
  }
  WritePalette(context, zone, act, kDerivedPaletteIndex);
  WriteObjects(context, zone, act);
  WritePatterns(context, zone, act);
  WriteBlocks(context, zone, act);
  WriteChunks(context, zone, act);
  WriteLayout(context, zone, act);
}

}  // namespace tesselor
