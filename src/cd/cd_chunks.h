// A Sonic CD level's 256x256 chunks, the "map" file ("map11A.bin"): 512 bytes per chunk, 16 rows
// of 16 little-endian chunk mapping words laid out as Sonic 1's (top bit, solidity, flips, block
// bit 10 kept apart, block), nothing else.
#pragma once

#include <cstdint>
#include <span>

#include "cd/cd_context.h"

namespace tesselor {

constexpr std::size_t kCdChunkCells = 256;
constexpr std::size_t kCdChunkBytes = 512;

// Cores. The reader decodes the chunks the file holds, up to 128, and clears the rest of the
// 128; the writer encodes as many as the file holds, up to 128. Both return the number.
std::size_t DecodeCdChunks(std::span<const uint8_t> bytes, LevelBuffers& level);
std::size_t EncodeCdChunks(const LevelBuffers& level, std::span<uint8_t> bytes);

void ReadCdChunks(CdContext& context, const CdLevel& level);
void WriteCdChunks(CdContext& context, const CdLevel& level);

}  // namespace tesselor
