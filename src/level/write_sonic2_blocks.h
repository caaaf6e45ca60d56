// Sonic 2's 16x16 blocks as the game can hold them: a zone's block stream unpacks into a RAM
// table of 768 blocks (kS2BlockTableBlocks), so the stream written for a zone holds its blocks
// only up to the last one that a chunk uses or that is not all zero, and a chunk that names a
// block past the table cannot be written at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "level/level_buffers.h"
#include "level/write_context.h"

namespace tesselor {

// A chunk cell that names a block the game's table has no room for.
struct BlockPastTable {
  int chunk = 0;
  int cell = 0;
  int block = 0;
};

// The first such cell among the 256 chunks of 64 cells of `chunkCells` (chunk-major, 256 cells
// a chunk as the level buffers keep them); none when every cell names a block below 768.
std::optional<BlockPastTable> FindBlockPastTable(std::span<const ChunkCell> chunkCells);

// The refusal for `found`, ending with `notWritten` (what was therefore not written).
std::string BlockPastTableFault(const BlockPastTable& found, const std::string& notWritten);

// How many bytes of the encoded blocks `blockBytes` (8,192) the zone's stream must hold: whole
// blocks up to the last one that a cell of `chunkCells` or a word of `chunkWords` (the zone's
// unpacked 128x128 chunk mappings) names, or that is not all zero; at most the game's table.
std::size_t Sonic2BlockStreamLength(std::span<const uint8_t> blockBytes,
                                    std::span<const ChunkCell> chunkCells,
                                    std::span<const uint8_t> chunkWords);

// Encodes the level's blocks into the zone's cache and its stream into the ROM image
// (level/write_sonic2_cache.h). Blocks
// that did not change keep the stream they were read with, byte for byte, unless it unpacks past
// the game's table; otherwise they are packed up to Sonic2BlockStreamLength. Blocks past the
// table are not written. A chunk naming a block past the table is refused and nothing is
// written. Blocks in a supplement go to its stream; a stream other zones share, or that a
// supplement covers, never gets shorter (level/write_sonic2_art.h).
WriteFault WriteSonic2Blocks(WriteContext& context, int zone);

}  // namespace tesselor
