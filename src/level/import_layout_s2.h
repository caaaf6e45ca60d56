// Importing a Sonic 2 layout file ("s2level.dat" in the start-up directory): one act's layout
// block, Kosinski-compressed, as the game's level table holds it (16 rows of 256 bytes, 128 of
// the foreground, then 128 of the background).
#pragma once

#include <cstdint>
#include <span>

#include "level/level_buffers.h"
#include "level/level_context.h"

namespace tesselor {

// Decodes `stream` into the 16 x 128 cells at the top left of both planes; the planes keep their
// sizes and the cells beyond the block. Returns a fault, changing nothing, when the stream does
// not decode into one layout block.
ReadFault ImportSonic2Layout(std::span<const uint8_t> stream, LevelBuffers& level);

// Sonic 2 only. A file that is missing or does not decode is reported and changes nothing.
void ImportLayoutS2(LevelContext& context);

}  // namespace tesselor
