// Writing a level's 16x16 block mappings and chunk mappings to the ROM. Only Sonic 2 keeps them
// where the editor can write them (packed in its level set); the other cartridge games' go to a
// save-state.
#pragma once

#include "level/write_context.h"

namespace tesselor {

inline constexpr const char* kWritingBlocks = "please wait, writing 16x16  ";
inline constexpr const char* kWritingChunks = "please wait, writing 128x128";
inline constexpr const char* kBlocksToStateOnly =
    "16x16 Blocks may only be written to a Save-State for this game.\n";
inline constexpr const char* kChunks256ToStateOnly =
    "256x256 Chunks may only be written to a Save-State for this game.\n";
inline constexpr const char* kChunks128ToStateOnly =
    "128x128 Chunks may only be written to a Save-State for this game.\n";

// Sonic 2: the blocks into the zone's cache and level set, as many as the game's block table
// holds and the zone uses (write_sonic2_blocks.h).
void WriteBlocks(WriteContext& context, int zone, int act);
// Sonic 2: all 256 chunks of 64 cells (32,768 bytes) into the zone's cache and level set;
// refused when a chunk names a block past the game's block table.
void WriteChunks(WriteContext& context, int zone, int act);

}  // namespace tesselor
