// A level in memory for the export tests: every buffer filled with varied values, the start-up
// directory a fresh temporary directory, and the compression libraries built beside the program.
// The expected file contents are computed here from the games' formats, bit by bit, without the
// encoders under test.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "level/compression_libraries.h"
#include "reader_fixture.h"
#include "support/temp_dir.h"

namespace tesselor::testing {

// Where the build puts the program, with kens/ beside it.
inline const std::filesystem::path kProgramDirectory =
    std::filesystem::path(TESSELOR_BINARY_DIR) / "src" / "app";

// Fills `level`: patterns, blocks and chunks with fields that all vary (and repeat enough for
// the compressors), both planes `width` x `height` with distinct foreground and background.
inline void FillLevel(LevelBuffers& level, uint16_t width, uint16_t height) {
  for (int t = 0; t < kPatternCount; ++t) {
    for (int p = 0; p < kPixelsPerPattern; ++p) {
      level.PatternPixel(t, p) = static_cast<uint8_t>((t / 3 + p / 8 + (p % 8 > 5)) % 16);
    }
  }
  for (int b = 0; b < kBlockCount; ++b) {
    for (int c = 0; c < kCellsPerBlock; ++c) {
      // Bit 10 of the pattern number set in every other run of 32 blocks.
      level.Block(b, c) = {static_cast<uint16_t>((b * 4 + c) % 1024 | (b / 32 % 2) << 10),
                           static_cast<uint8_t>(b % 4), static_cast<uint8_t>(b / 4 % 4),
                           static_cast<uint8_t>(b / 16 % 2)};
    }
  }
  for (int k = 0; k < kMaxChunkCount; ++k) {
    for (int c = 0; c < kMaxCellsPerChunk; ++c) {
      level.Chunk(k, c) = {static_cast<uint16_t>((k * 8 + c / 4) % 1024),
                           static_cast<uint8_t>(c / 16 % 4),
                           static_cast<uint8_t>(k % 4),
                           static_cast<uint8_t>(k / 4 % 4),
                           static_cast<uint8_t>(k / 16 % 2),
                           static_cast<uint8_t>(c / 64 % 2)};
    }
  }
  for (int plane = 0; plane < 2; ++plane) {
    level.layoutWidth[plane] = width;
    level.layoutHeight[plane] = height;
    level.layoutPlanes[plane].resize(std::size_t{width} * height);
    for (std::size_t i = 0; i < level.layoutPlanes[plane].size(); ++i) {
      level.layoutPlanes[plane][i] = static_cast<uint8_t>(i * 7 + plane * 100);
    }
  }
}

struct ExportFixture : ReaderFixture {
  TempDir dir;
  CompressionLibraries libraries = LoadCompressionLibraries(kProgramDirectory, dir.path());

  explicit ExportFixture(GameId gameId = GameId::kSonic2) {
    game.currentGame = gameId;
    files.startupDirectory = dir.path().string();
    FillLevel(*level, 128, 16);
    for (int i = 0; i < 64; ++i) {
      palette[i] = {static_cast<uint8_t>(i % 8 * 32), static_cast<uint8_t>(i / 8 % 8 * 32),
                    static_cast<uint8_t>((i * 3) % 8 * 32), 0};
    }
  }

  std::string Path(const std::string& name) const { return dir.File(name); }
  std::vector<uint8_t> File(const std::string& name) const { return ReadFileBytes(Path(name)); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
  // Every name in the start-up directory, so that left-over working files show.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
};

// The Mega Drive words, built field by field.
inline uint16_t ColourWord(const PaletteEntry& c) {
  return static_cast<uint16_t>((c.blue / 32) << 9 | (c.green / 32) << 5 | (c.red / 32) << 1);
}
inline uint16_t BlockWord(const BlockCell& c) {
  return static_cast<uint16_t>(c.priority << 15 | c.paletteLine << 13 | (c.flip >> 1) << 12 |
                               (c.flip & 1) << 11 | (c.pattern & 0x7FF));
}
inline uint16_t ChunkWordS1(const ChunkCell& c) {
  return static_cast<uint16_t>(c.topBit << 15 | c.solidity << 13 | (c.flip >> 1) << 12 |
                               (c.flip & 1) << 11 | c.blockHigh << 10 | (c.block & 0x3FF));
}
inline uint16_t ChunkWord128(const ChunkCell& c) {
  return static_cast<uint16_t>(c.solidity2 << 14 | c.solidity << 12 | (c.flip >> 1) << 11 |
                               (c.flip & 1) << 10 | (c.block & 0x3FF));
}
inline void PushWord(std::vector<uint8_t>& bytes, uint16_t word) {
  bytes.push_back(static_cast<uint8_t>(word >> 8));
  bytes.push_back(static_cast<uint8_t>(word));
}

inline std::vector<uint8_t> ExpectedBlockBytes(LevelBuffers& level) {
  std::vector<uint8_t> bytes;
  for (int b = 0; b < 1024; ++b) {
    for (int c = 0; c < 4; ++c) PushWord(bytes, BlockWord(level.Block(b, c)));
  }
  return bytes;
}
inline std::vector<uint8_t> ExpectedChunkBytesS1(LevelBuffers& level) {
  std::vector<uint8_t> bytes;
  for (int k = 0; k < 128; ++k) {
    for (int c = 0; c < 256; ++c) PushWord(bytes, ChunkWordS1(level.Chunk(k, c)));
  }
  return bytes;
}
inline std::vector<uint8_t> ExpectedChunkBytes128(LevelBuffers& level) {
  std::vector<uint8_t> bytes;
  for (int k = 0; k < 256; ++k) {
    for (int c = 0; c < 64; ++c) PushWord(bytes, ChunkWord128(level.Chunk(k, c)));
  }
  return bytes;
}
// Two pixels a byte, the left one in the high nibble.
inline std::vector<uint8_t> ExpectedPatternBytes(LevelBuffers& level, int patterns = 2048) {
  std::vector<uint8_t> bytes;
  for (int t = 0; t < patterns; ++t) {
    for (int p = 0; p < 64; p += 2) {
      bytes.push_back(
          static_cast<uint8_t>(level.PatternPixel(t, p) << 4 | level.PatternPixel(t, p + 1)));
    }
  }
  return bytes;
}

}  // namespace tesselor::testing
