#include "level/write_level.h"

#include "level/cartridge_tables.h"
#include "level/read_palette.h"
#include "level/write_layout.h"
#include "level/write_mappings.h"
#include "level/write_objects.h"
#include "level/write_palette.h"
#include "level/write_patterns.h"

namespace tesselor {

void WriteLevel(WriteContext& context, int zone, int act) {
  if (FindCartridgeTables(context.game.currentGame) == nullptr) {
    RefuseUnlessQuiet(context, kLevelsUnwritable, kEveryPart);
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
