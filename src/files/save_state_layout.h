// Where the level data lives in an emulator save-state. A Genecyst state (and the KGEN states
// that use its layout) holds the 68000 work RAM at 0x2478 and the video memory at 0x12478, both
// in the console's own big-endian order: RAM address 0xFFxxxx is at 0x2478 + xxxx. A KGen98
// state, which begins with "KSS", holds the same memories 0x3E0 bytes lower, at 0x2098 and
// 0x12098. Every offset below is a Genecyst file offset; readers and writers pass it through
// SaveStateOffset() so that both kinds are indexed at their own places.
#pragma once

#include <cstdint>
#include <span>

namespace tesselor {

namespace state_offsets {

// The console's memories.
inline constexpr uint32_t kWorkRam = 0x2478;       // 65,536 bytes: RAM 0xFF0000-0xFFFFFF
inline constexpr uint32_t kVideoMemory = 0x12478;  // 65,536 bytes: 2,048 patterns of 32 bytes
inline constexpr uint32_t kMemorySize = 0x10000;
inline constexpr uint32_t kMemoriesEnd = kVideoMemory + kMemorySize;  // 0x22478

// The zone and act the game is running (RAM 0xFFFE10 and 0xFFFE11), every game.
inline constexpr uint32_t kZone = 0x12288;
inline constexpr uint32_t kAct = 0x12289;

// Sonic 1: 128 chunks of 256 words, 1,024 blocks of 4 words, and 12 layout rows of 128 bytes
// (foreground in bytes 0-63, background in bytes 64-127).
inline constexpr uint32_t kChunksS1 = 0x2478;
inline constexpr uint32_t kBlocksS1 = 0xD478;
inline constexpr uint32_t kLayoutS1 = 0xC878;
inline constexpr uint32_t kBackgroundLayoutS1 = 0xC8B8;

// Sonic 2 (prototype and release) and Sonic 3 & Knuckles: 256 chunks of 64 words and 1,024
// blocks of 4 words.
inline constexpr uint32_t kChunks128 = 0x2478;
inline constexpr uint32_t kBlocks128 = 0xB478;

// Sonic 2 (prototype and release): 16 layout rows of 256 bytes (foreground in bytes 0-127,
// background in bytes 128-255).
inline constexpr uint32_t kLayoutS2 = 0xA478;
inline constexpr uint32_t kBackgroundLayoutS2 = 0xA4F8;

// Sonic 3 & Knuckles: a layout header of four 16-bit values (foreground width, background
// width, foreground height, background height), 128 bytes of row pointers, then the foreground
// rows followed by the background rows.
inline constexpr uint32_t kLayoutHeaderS3K = 0xA478;
inline constexpr uint32_t kForegroundWidthS3K = 0xA479;  // low bytes of the four values
inline constexpr uint32_t kBackgroundWidthS3K = 0xA47B;
inline constexpr uint32_t kForegroundHeightS3K = 0xA47D;
inline constexpr uint32_t kBackgroundHeightS3K = 0xA47F;
inline constexpr uint32_t kLayoutRowsS3K = 0xA500;

// Sonic 3 & Knuckles palette: line 0 colour 0 at 0x12078, its colours 1-15 from 0x1207A;
// colours 1-15 of lines 1-3 from 0x1209A, each line 32 bytes further on; the backdrop colour
// (line 2, colour 0) 30 bytes after 0x1209A.
inline constexpr uint32_t kPaletteLine0Colour0S3K = 0x12078;
inline constexpr uint32_t kPaletteLine0S3K = 0x1207A;
inline constexpr uint32_t kPaletteLines1To3S3K = 0x1209A;
inline constexpr uint32_t kPaletteLineStrideS3K = 32;
inline constexpr uint32_t kBackdropColourS3K = kPaletteLines1To3S3K + 30;

// How much lower a KGen98 state holds everything.
inline constexpr uint32_t kKgen98Shift = 0x3E0;

}  // namespace state_offsets

// True for a KGen98 state (its file begins with "KSS").
bool IsKgen98State(std::span<const uint8_t> state);

// What to subtract from a Genecyst offset to index this state: 0, or 0x3E0 for KGen98.
uint32_t SaveStateOffsetShift(std::span<const uint8_t> state);

// The offset in this state of the byte at Genecyst offset `offset`.
inline uint32_t SaveStateOffset(std::span<const uint8_t> state, uint32_t offset) {
  return offset - SaveStateOffsetShift(state);
}

// The smallest state that holds both memories: 0x22478 bytes, 0x22098 for KGen98.
uint32_t SaveStateMinimumSize(std::span<const uint8_t> state);

}  // namespace tesselor
