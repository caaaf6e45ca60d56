// The Mega Drive words the level data is stored in, and their decoded form in the level
// buffers. Readers decode with these, writers encode back; a mapping word decoded and encoded
// unchanged comes out bit for bit as it went in. All words are big-endian in the games' data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/screen_palette.h"
#include "level/level_buffers.h"

namespace tesselor {

// ---------------------------------------------------------------------------------------------
// Colours: 0000 BBB0 GGG0 RRR0 in colour RAM. Each 3-bit component c shows as c x 32.

PaletteEntry DecodeColour(uint16_t word);
// The component / 32 goes back into its three bits; the bits the hardware ignores are 0.
uint16_t EncodeColour(const PaletteEntry& colour);

// The backdrop is colour 0 of the palette's second line (bytes 32-33 of the level palette). It
// shows in entries 0, 16, 32 and 48; entry 0 is the one written back.
constexpr std::size_t kBackdropOffset = 32;
void SetBackdrop(uint16_t word, ScreenPalette& palette);
// Reads the backdrop from level palette bytes (line 0 colour 0 first). False, changing nothing,
// when the bytes do not reach it.
bool ReadBackdrop(std::span<const uint8_t> levelPalette, ScreenPalette& palette);
bool WriteBackdrop(const ScreenPalette& palette, std::span<uint8_t> levelPalette);

// ---------------------------------------------------------------------------------------------
// Patterns: 8 rows of 4 bytes, two pixels a byte, the left pixel in the high nibble.

constexpr std::size_t kPatternBytes = 32;
void DecodePattern(std::span<const uint8_t, kPatternBytes> bytes,
                   std::span<uint8_t, kPixelsPerPattern> pixels);
// Pixels are colour indices 0-15; higher bits are dropped.
void EncodePattern(std::span<const uint8_t, kPixelsPerPattern> pixels,
                   std::span<uint8_t, kPatternBytes> bytes);
// Whole patterns, as many as both sides hold; returns that number.
std::size_t DecodePatterns(std::span<const uint8_t> bytes, std::span<uint8_t> pixels);
std::size_t EncodePatterns(std::span<const uint8_t> pixels, std::span<uint8_t> bytes);

// ---------------------------------------------------------------------------------------------
// Block mapping word: priority (15), palette line (14-13), vertical flip (12), horizontal flip
// (11), pattern number (10-0). The fields cover all 16 bits, so every word comes back as read.

BlockCell DecodeBlockWord(uint16_t word);
// Fields go back modulo their widths.
uint16_t EncodeBlockWord(const BlockCell& cell);

// ---------------------------------------------------------------------------------------------
// Chunk mapping words. The block number is bits 0-9 in every game; the other fields sit where
// the game's layout row says (a width of 0: the game has no such field, decoded as 0).

struct WordField {
  uint8_t shift = 0;
  uint8_t width = 0;
};
struct ChunkWordLayout {
  WordField flip, solidity, solidity2, blockHigh, topBit;
};
// Sonic 1 and Sonic CD, 256-pixel chunks: top bit (15), solidity (14-13), vertical flip (12),
// horizontal flip (11), block bit 10 kept apart (10).
constexpr ChunkWordLayout kChunkWordS1{
    .flip = {11, 2}, .solidity = {13, 2}, .solidity2 = {}, .blockHigh = {10, 1}, .topBit = {15, 1}};
// Sonic 2 and Sonic 3 & Knuckles, 128-pixel chunks: second solidity (15-14), first solidity
// (13-12), vertical flip (11), horizontal flip (10).
constexpr ChunkWordLayout kChunkWord128{
    .flip = {10, 2}, .solidity = {12, 2}, .solidity2 = {14, 2}, .blockHigh = {}, .topBit = {}};

ChunkCell DecodeChunkWord(uint16_t word, const ChunkWordLayout& layout);
uint16_t EncodeChunkWord(const ChunkCell& cell, const ChunkWordLayout& layout);

inline ChunkCell DecodeChunkWordS1(uint16_t word) {
  return DecodeChunkWord(word, kChunkWordS1);
}
inline uint16_t EncodeChunkWordS1(const ChunkCell& cell) {
  return EncodeChunkWord(cell, kChunkWordS1);
}
inline ChunkCell DecodeChunkWord128(uint16_t word) {
  return DecodeChunkWord(word, kChunkWord128);
}
inline uint16_t EncodeChunkWord128(const ChunkCell& cell) {
  return EncodeChunkWord(cell, kChunkWord128);
}

// ---------------------------------------------------------------------------------------------
// Lists of big-endian words, as many as both sides hold; each returns that number of words.

std::size_t DecodeBlockWords(std::span<const uint8_t> bytes, std::span<BlockCell> cells);
std::size_t EncodeBlockWords(std::span<const BlockCell> cells, std::span<uint8_t> bytes);
std::size_t DecodeChunkWords(std::span<const uint8_t> bytes, const ChunkWordLayout& layout,
                             std::span<ChunkCell> cells);
std::size_t EncodeChunkWords(std::span<const ChunkCell> cells, const ChunkWordLayout& layout,
                             std::span<uint8_t> bytes);

}  // namespace tesselor
