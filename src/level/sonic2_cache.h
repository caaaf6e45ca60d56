// Sonic 2 keeps every zone's level data Kosinski-compressed in the ROM. The editor unpacks all
// 17 zones once when the ROM is opened and keeps both forms: the unpacked data that the readers
// decode and the writers re-encode into, and the packed bytes as the ROM holds them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>

namespace tesselor {

constexpr int kSonic2ZoneCount = 17;
constexpr int kSonic2ActCount = 2;

// Unpacked sizes of one zone's data.
constexpr std::size_t kS2LayoutBytes = 4096;  // 16 rows of 256: 128 foreground, 128 background
constexpr std::size_t kS2LayoutRowBytes = 256;
constexpr std::size_t kS2PlaneRowBytes = 128;   // one plane's share of a layout row
constexpr std::size_t kS2PatternBytes = 65536;  // pattern data (2,048 patterns of 32 bytes)
constexpr std::size_t kS2BlockBytes = 8192;     // 1,024 blocks of four words
constexpr std::size_t kS2BlockWordsBytes = 8;   // one block: four mapping words

// The game unpacks a zone's 16x16 blocks into a RAM table of 0x1800 bytes, room for 768
// blocks; a longer stream runs over whatever RAM lies behind that table when the level loads.
// The cache keeps room for the 1,024 block numbers a chunk word can name, but a block stream
// written for the game never unpacks past the table, and a chunk may name only blocks 0-767.
constexpr std::size_t kS2BlockTableBytes = 0x1800;
constexpr int kS2BlockTableBlocks = static_cast<int>(kS2BlockTableBytes / kS2BlockWordsBytes);
constexpr std::size_t kS2ChunkBytes = 32768;  // 256 chunks of 64 words

// The longest stream the Kosinski encoder writes for `size` bytes (every byte a literal: one
// data byte and one descriptor bit each, plus the end command), so a zone whose edited data no
// longer compresses still fits its packed buffer. The pattern stream is also bounded by the
// encoder's 65,536-byte output.
constexpr std::size_t KosinskiPackedBound(std::size_t size) {
  return size + 2 * ((size + 2) / 16 + 1) + 3;
}
constexpr std::size_t kS2LayoutPackedBytes = KosinskiPackedBound(kS2LayoutBytes);
constexpr std::size_t kS2PatternPackedBytes = 65536;
constexpr std::size_t kS2BlockPackedBytes = KosinskiPackedBound(kS2BlockBytes);
constexpr std::size_t kS2ChunkPackedBytes = KosinskiPackedBound(kS2ChunkBytes);

// The kinds of a zone's art that its level table entry names, in the entry's order.
enum Sonic2ArtKind : int { kS2ArtPatterns, kS2ArtBlocks, kS2ArtChunks };
constexpr int kSonic2ArtKinds = 3;

// The Kosinski streams the game unpacks over a zone's art after the art its level table entry
// names (the rows of kSonic2Supplements).
constexpr int kSonic2SupplementCount = 3;

template <std::size_t N>
using ByteBuffer = std::array<uint8_t, N>;
template <typename T>
using PerZone = std::array<T, kSonic2ZoneCount>;
template <typename T>
using PerSupplement = std::array<T, kSonic2SupplementCount>;
template <typename T>
using PerAct = std::array<T, kSonic2ActCount>;

// Each zone its own stream's owner (see Sonic2Cache::s2ArtOwner).
constexpr PerZone<uint8_t> EachZoneOwnsItsStream() {
  PerZone<uint8_t> owners{};
  for (int zone = 0; zone < kSonic2ZoneCount; ++zone) owners[zone] = static_cast<uint8_t>(zone);
  return owners;
}

// Several megabytes: keep it on the heap.
struct Sonic2Cache {
  PerZone<PerAct<ByteBuffer<kS2LayoutBytes>>> s2Layouts{};
  PerZone<ByteBuffer<kS2PatternBytes>> s2Patterns{};
  PerZone<ByteBuffer<kS2BlockBytes>> s2Blocks{};
  PerZone<ByteBuffer<kS2ChunkBytes>> s2Chunks{};

  // The compressed bytes as found in the ROM or as last prepared for it, and their lengths.
  PerZone<PerAct<ByteBuffer<kS2LayoutPackedBytes>>> s2LayoutsPacked{};
  PerZone<ByteBuffer<kS2PatternPackedBytes>> s2PatternsPacked{};
  PerZone<ByteBuffer<kS2BlockPackedBytes>> s2BlocksPacked{};
  PerZone<ByteBuffer<kS2ChunkPackedBytes>> s2ChunksPacked{};
  PerZone<PerAct<uint32_t>> s2LayoutPackedSize{};
  PerZone<uint32_t> s2PatternPackedSize{};
  PerZone<uint32_t> s2BlockPackedSize{};
  PerZone<uint32_t> s2ChunkPackedSize{};

  // Unpacked pattern bytes of each zone; also the number written back.
  PerZone<uint32_t> s2PatternSize{};
  // Unpacked bytes of each zone's block stream, as read or as last written.
  PerZone<uint32_t> s2BlockSize{};

  // For each kind of art and each zone: the lowest zone that has the same stream (its level
  // table entry names the same address). The game unpacks one stream for all of them, so they
  // are written together.
  std::array<PerZone<uint8_t>, kSonic2ArtKinds> s2ArtOwner{
      EachZoneOwnsItsStream(), EachZoneOwnsItsStream(), EachZoneOwnsItsStream()};

  // For each address a stream of the set was found or written at: the bytes its place holds,
  // the longest stream that was there. A stream packed again goes back there when it is no
  // longer than that, even after a shorter one was written in between.
  std::map<uint32_t, uint32_t> s2StreamRoom;

  // The supplements, as kSonic2Supplements lists them. A packed length of 0: the ROM image
  // has no such supplement (its operand names no stream that unpacks within bounds).
  PerSupplement<ByteBuffer<kS2PatternBytes>> s2Supplements{};
  PerSupplement<ByteBuffer<kS2PatternPackedBytes>> s2SupplementsPacked{};
  PerSupplement<uint32_t> s2SupplementPackedSize{};
  PerSupplement<uint32_t> s2SupplementSize{};  // unpacked bytes
};

}  // namespace tesselor
