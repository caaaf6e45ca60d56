// A Sonic CD level's 16x16 blocks, the "t" file ("t11A.map"): 8 bytes per block, four
// little-endian block mapping words in cell order (top-left, top-right, bottom-left,
// bottom-right), nothing else.
#pragma once

#include <cstdint>
#include <span>

#include "cd/cd_context.h"

namespace tesselor {

constexpr std::size_t kCdBlockBytes = 8;

// Cores. The reader decodes the blocks the file holds, up to 1,024, and clears the rest; the
// writer encodes as many as the file holds, up to 1,024, so a file never changes length. Both
// return the number of blocks.
std::size_t DecodeCdBlocks(std::span<const uint8_t> bytes, LevelBuffers& level);
std::size_t EncodeCdBlocks(const LevelBuffers& level, std::span<uint8_t> bytes);

void ReadCdBlocks(CdContext& context, const CdLevel& level);
void WriteCdBlocks(CdContext& context, const CdLevel& level);

}  // namespace tesselor
