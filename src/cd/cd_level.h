// Reading and writing a whole Sonic CD level, every kind of data in turn.
#pragma once

#include "cd/cd_context.h"

namespace tesselor {

// Palette, objects, 8x8 patterns, 16x16 blocks, 256x256 chunks and layout; then the view goes
// to the level's top-left corner and the level becomes the current one, which F3 writes back.
void ReadCdLevel(CdContext& context, const CdLevel& level);
// Palette, objects, patterns, blocks, chunks and layout into the level's files held in memory,
// then each file that changed written once, the PC files as one set; then the view goes to the
// top-left.
void WriteCdLevel(CdContext& context, const CdLevel& level);

}  // namespace tesselor
