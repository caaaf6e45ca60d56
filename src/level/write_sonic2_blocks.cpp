#include "level/write_sonic2_blocks.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/hex_text.h"
#include "level/mega_drive_encodings.h"
#include "level/sonic2_cache.h"
#include "level/write_sonic2_art.h"
#include "level/write_sonic2_cache.h"

namespace tesselor {
namespace {

constexpr int kCellsPerChunk128 = 64;
constexpr std::size_t kChunkWordBytes = 2;

// One past the highest block named by a chunk of the level buffers or of the zone's mappings.
int BlocksUsed(std::span<const ChunkCell> chunkCells, std::span<const uint8_t> chunkWords) {
  int used = 0;
  for (int k = 0; k < kMaxChunkCount; ++k) {
    for (int c = 0; c < kCellsPerChunk128; ++c) {
      const std::size_t at = std::size_t(k) * kMaxCellsPerChunk + c;
      if (at < chunkCells.size()) used = std::max(used, chunkCells[at].block + 1);
    }
  }
  for (std::size_t at = 0; at + 1 < chunkWords.size(); at += kChunkWordBytes) {
    const auto word = static_cast<uint16_t>(chunkWords[at] << 8 | chunkWords[at + 1]);
    used = std::max(used, DecodeChunkWord128(word).block + 1);
  }
  return used;
}

// One past the last block of `blockBytes` that is not all zero.
int BlocksFilled(std::span<const uint8_t> blockBytes) {
  const auto last =
      std::find_if(blockBytes.rbegin(), blockBytes.rend(), [](uint8_t byte) { return byte != 0; });
  const std::size_t bytes = static_cast<std::size_t>(blockBytes.rend() - last);
  return static_cast<int>((bytes + kS2BlockWordsBytes - 1) / kS2BlockWordsBytes);
}

}  // namespace

std::optional<BlockPastTable> FindBlockPastTable(std::span<const ChunkCell> chunkCells) {
  for (int k = 0; k < kMaxChunkCount; ++k) {
    for (int c = 0; c < kCellsPerChunk128; ++c) {
      const std::size_t at = std::size_t(k) * kMaxCellsPerChunk + c;
      if (at < chunkCells.size() && chunkCells[at].block >= kS2BlockTableBlocks) {
        return BlockPastTable{k, c, chunkCells[at].block};
      }
    }
  }
  return std::nullopt;
}

std::string BlockPastTableFault(const BlockPastTable& found, const std::string& notWritten) {
  return "128x128 chunk " + HexText(found.chunk) + " uses 16x16 block " + HexText(found.block) +
         " (in its cell " + std::to_string(found.cell) + "), but Sonic 2 has room for only " +
         std::to_string(kS2BlockTableBlocks) + " blocks (0x0-" + HexText(kS2BlockTableBlocks - 1) +
         ") in a zone.\nUse a block below " + HexText(kS2BlockTableBlocks) + " in that chunk.\n" +
         notWritten;
}

std::size_t Sonic2BlockStreamLength(std::span<const uint8_t> blockBytes,
                                    std::span<const ChunkCell> chunkCells,
                                    std::span<const uint8_t> chunkWords) {
  const int blocks = std::max(BlocksUsed(chunkCells, chunkWords), BlocksFilled(blockBytes));
  return std::min<std::size_t>(std::size_t(blocks) * kS2BlockWordsBytes, kS2BlockTableBytes);
}

WriteFault WriteSonic2Blocks(WriteContext& context, int zone) {
  if (WriteFault fault = CheckSonic2Level(zone, 0); !fault.empty()) return fault;
  if (const auto found = FindBlockPastTable(context.level.chunkCells)) {
    return BlockPastTableFault(*found, "The 16x16 blocks were not written.");
  }
  Sonic2Cache& cache = context.s2;
  std::vector<uint8_t> fresh(kS2BlockBytes);
  EncodeBlockWords(context.level.blockCells, fresh);
  // Blocks past the game's table never reach it; the cache keeps what the ROM then holds.
  std::fill(fresh.begin() + kS2BlockTableBytes, fresh.end(), 0);
  const Sonic2Stream stream = Sonic2SlotStream(cache, Sonic2ArtSlot(zone, kS2ArtBlocks));
  const Sonic2ArtParts parts = SplitSonic2Art(cache, zone, kS2ArtBlocks, fresh);
  const uint32_t size = cache.s2BlockSize[zone];
  // Blocks as the ROM has them keep their stream, even where it holds unused zero blocks at its
  // end that a stream packed now would leave out; but a stream that runs past the game's table
  // (as earlier versions of this editor wrote them, 8 KB long) is always packed again.
  const std::vector<uint8_t> inRom = Sonic2StreamBytes(stream);
  const bool unchanged = inRom == parts.main && size <= kS2BlockTableBytes;
  std::size_t length = unchanged ? size
                                 : Sonic2BlockStreamLength(parts.main, context.level.chunkCells,
                                                           cache.s2Chunks[zone]);
  // Other zones' chunks, or blocks a supplement puts over it, may use blocks of a stream that
  // this zone's chunks do not name: such a stream does not get shorter.
  if (!unchanged && (!parts.sharing.empty() || !parts.supplements.empty())) {
    length = std::min<std::size_t>(std::max<std::size_t>(length, size), kS2BlockTableBytes);
  }
  return StoreSonic2Art(context, zone, parts, length, length != size, &cache.s2BlockSize,
                        "16x16 blocks");
}

}  // namespace tesselor
