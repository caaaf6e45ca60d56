// The art of one demonstration zone as Sonic 2 stores it: 8x8 patterns, 16x16 blocks of four
// pattern words and 128x128 chunks of 64 block words, built from whole chunk pictures. Equal
// patterns, blocks and chunks are stored once, so a picture repeated across a level costs one
// chunk.
//
//   pattern: 32 bytes, two pixels a byte, high nybble first
//   block word: bit 15 priority, bits 13-14 palette line, bit 12 vertical flip, bit 11
//       horizontal flip, bits 0-10 pattern
//   chunk word: bits 14-15 second solidity, bits 12-13 solidity (1 top, 2 sides and bottom,
//       3 all), bit 11 vertical flip, bit 10 horizontal flip, bits 0-9 block
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace tesselor::demo {

constexpr int kChunkSide = 128;
constexpr int kBlockSide = 16;
constexpr int kPatternSide = 8;
constexpr int kMaxPatterns = 1024;
constexpr int kMaxBlocks = 768;  // the game's RAM table of 16x16 blocks holds 0x1800 bytes
constexpr int kMaxChunks = 256;

// One pixel of a chunk picture: a colour 1-15 of palette line `line` (0 is see-through).
struct Pixel {
  uint8_t line = 0;
  uint8_t colour = 0;
};

// Solidity of one 16x16 block of a chunk.
enum Solidity : uint8_t { kNotSolid = 0, kTopSolid = 1, kSidesSolid = 2, kAllSolid = 3 };

struct ChunkPicture {
  std::array<Pixel, kChunkSide * kChunkSide> pixels{};
  // Per block (row-major 8 x 8): its solidity and whether it is drawn over the sprites.
  std::array<Solidity, 64> solidity{};
  std::array<bool, 64> highPriority{};

  Pixel& At(int x, int y) { return pixels[y * kChunkSide + x]; }
  const Pixel& At(int x, int y) const { return pixels[y * kChunkSide + x]; }
};

class Tileset {
 public:
  Tileset();  // chunk 0 is the empty one

  // The chunk number of `picture`; nullopt when a table is full.
  std::optional<uint8_t> AddChunk(const ChunkPicture& picture);

  int PatternCount() const { return static_cast<int>(patterns_.size()) / 32; }
  int BlockCount() const { return static_cast<int>(blocks_.size()) / 8; }
  int ChunkCount() const { return static_cast<int>(chunks_.size()) / 128; }

  // The unpacked streams.
  const std::vector<uint8_t>& Patterns() const { return patterns_; }
  const std::vector<uint8_t>& Blocks() const { return blocks_; }
  const std::vector<uint8_t>& Chunks() const { return chunks_; }

 private:
  std::optional<uint16_t> AddPattern(const ChunkPicture& picture, int x, int y, bool high);
  std::optional<uint16_t> AddBlock(const ChunkPicture& picture, int block);

  std::vector<uint8_t> patterns_, blocks_, chunks_;
  std::map<std::array<uint8_t, 32>, uint16_t> patternIndex_;
  std::map<std::array<uint16_t, 4>, uint16_t> blockIndex_;
  std::map<std::array<uint16_t, 64>, uint8_t> chunkIndex_;
};

}  // namespace tesselor::demo
