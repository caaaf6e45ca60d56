// The ROM readers of one kind each for patterns, blocks and chunks, and ReadLevel, which reads a
// whole level. Sonic 2's kinds come from the unpacked cache, a recognised Sonic 1 image's from
// its own level headers and cues; the other cartridge games' patterns, blocks and chunks come
// from the save-state, with a notice saying so.
#pragma once

#include "level/level_context.h"

namespace tesselor {

inline constexpr const char* kPatternsFromStateOnly =
    "Attempt to load 8x8 tiles from ROM failed\n8x8 tiles may only be loaded from a Save-State "
    "for this game.\n";
inline constexpr const char* kBlocksFromStateOnly =
    "Attempt to load 16x16 Blocks from ROM failed\n16x16 Blocks may only be loaded from a "
    "Save-State for this game.\n";
inline constexpr const char* kChunks256FromStateOnly =
    "Attempt to load 256x256 Chunks from ROM failed\n256x256 Chunks may only be loaded from a "
    "Save-State for this game.\n";
inline constexpr const char* kChunks128FromStateOnly =
    "Attempt to load 128x128 Chunks from ROM failed\n128x128 Chunks may only be loaded from a "
    "Save-State for this game.\n";

void ReadPatterns(LevelContext& context, int zone, int act);
void ReadBlocks(LevelContext& context, int zone, int act);
void ReadChunks(LevelContext& context, int zone, int act);

// Palette, objects, patterns, blocks, chunks and layout, then the view goes to the level's
// top-left corner and the level becomes the current one. A game without cartridge tables reads
// nothing and the user is told that its levels cannot be read.
void ReadLevel(LevelContext& context, int zone, int act);

}  // namespace tesselor
