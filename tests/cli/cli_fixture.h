// The command line run in the test's own process, on cartridge images written to a temporary
// folder by the tests' builders, with what it printed captured.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "common/game.h"
#include "support/game_rom_builder.h"
#include "support/game_rom_sonic2.h"
#include "support/temp_dir.h"

namespace tesselor::testing {

struct CliRun {
  std::optional<int> code;  // none: the words were left to the window
  std::string out;
  std::string err;
};

inline std::string ProgramDirectory() {
  return std::string(TESSELOR_BINARY_DIR) + "/src/app";
}

inline CliRun RunCli(const std::vector<std::string>& words, bool backupsSetting = true,
                     const std::string& programDirectory = ProgramDirectory()) {
  std::vector<const char*> argv = {"tesselor"};
  for (const std::string& word : words) argv.push_back(word.c_str());
  CliRun run;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  run.code = cli::RunCommandLine(static_cast<int>(argv.size()), argv.data(), programDirectory,
                                 backupsSetting);
  run.out = ::testing::internal::GetCapturedStdout();
  run.err = ::testing::internal::GetCapturedStderr();
  return run;
}

// The foreground and background cells of the small layouts: 6 x 3 chunks at the top-left
// corner, the rest of each plane empty, so that a whole level is 768 x 384 pixels.
constexpr int kUsedColumns = 6;
constexpr int kUsedRows = 3;
constexpr int kChunkSide = 128;

inline uint8_t FixtureCell(int zone, int act, int plane, int column, int row) {
  return static_cast<uint8_t>(1 +
                              (zone * 7 + act * 3 + plane * 5 + row * kUsedColumns + column) % 60);
}

// The cells the layouts use, 1-60, are chunks with art, and chunk 0 draws only the backdrop, as
// in most of the game's zones. The made-up mappings name blocks and patterns the small data
// does not hold (which draw nothing); here chunks 1-60 name blocks 1-249 and blocks 1-249
// patterns 1-63 (made-up art), while chunk 0 is all block 0, block 0 all pattern 0, and pattern
// 0 all colour 0. A pattern is 32 bytes (4 bits a pixel), a block's mappings 4 words, a chunk's
// 64; a block word keeps its pattern in bits 0-10, a chunk word its block in bits 0-9.
inline void ArtOnlyInTheUsedChunks(Sonic2ZoneData& zone) {
  constexpr int kChunks = 61;
  constexpr int kBlocks = 250;
  constexpr int kPatterns = 64;
  const auto rename = [](std::vector<uint8_t>& words, size_t from, uint16_t field, int count) {
    for (size_t at = from; at + 1 < words.size(); at += 2) {
      const uint16_t word = static_cast<uint16_t>(words[at] << 8 | words[at + 1]);
      const uint16_t named = static_cast<uint16_t>(1 + (word & field) % (count - 1));
      const uint16_t renamed = static_cast<uint16_t>((word & ~field) | named);
      words[at] = static_cast<uint8_t>(renamed >> 8);
      words[at + 1] = static_cast<uint8_t>(renamed);
    }
  };
  zone.patterns.resize(kPatterns * 32);
  zone.blocks.resize(kBlocks * 8);
  const size_t madeUp = zone.chunks.size();
  zone.chunks.resize(kChunks * 128);
  for (size_t at = madeUp; at < zone.chunks.size(); ++at)
    zone.chunks[at] = zone.chunks[at % madeUp];
  rename(zone.blocks, 8, 0x07FF, kPatterns);
  rename(zone.chunks, 128, 0x03FF, kBlocks);
  std::fill_n(zone.patterns.begin(), 32, 0);
  std::fill_n(zone.blocks.begin(), 8, 0);
  std::fill_n(zone.chunks.begin(), 128, 0);
}

// A Sonic 2 image whose levels are small: every zone's layouts hold only the cells above, with
// art, and chunk 0, which draws only the backdrop, elsewhere; the first level has two objects and
// two ring groups, every palette real colours.
struct SmallSonic2 {
  Sonic2RomBuilder builder;
  std::vector<uint8_t> plain;

  SmallSonic2() {
    builder.serial = "GM 00001051-00";
    for (int zone = 0; zone < Sonic2RomBuilder::kZones; ++zone) {
      ArtOnlyInTheUsedChunks(builder.Zone(zone));
      for (int act = 0; act < 2; ++act) {
        std::vector<uint8_t> layout(4096, 0);
        for (int row = 0; row < kUsedRows; ++row)
          for (int column = 0; column < kUsedColumns; ++column)
            for (int plane = 0; plane < 2; ++plane)
              layout[row * 256 + plane * 128 + column] = FixtureCell(zone, act, plane, column, row);
        builder.Zone(zone).layouts[act] = layout;
      }
    }
    for (int index = 0; index < 64; ++index)
      builder.Palette(index) = MakeRomPalette(0x20, 3, static_cast<uint16_t>(index));
    builder.Level(0, 0).objects = {{0x40, 0x40, 0x26, 0x04}, {0x180, 0x90, 0x26, 0x00}};
    // The second ring group crosses x = 640, where the first 640 x 480 view ends.
    builder.Level(0, 0).rings = {{0x100, 0x60}, {0x27A, 0xA0}};
    Rebuild();
  }

  // The image again, after a test has changed the builder's data.
  void Rebuild() {
    plain = builder.Build();
    plain.resize((plain.size() + 16'383) / 16'384 * 16'384, 0);
  }
};

// The header checksum as the console's boot code sums it: big-endian words from 0x200 on.
inline uint16_t SumFrom0x200(const std::vector<uint8_t>& image) {
  uint32_t sum = 0;
  for (size_t at = 0x200; at + 1 < image.size(); at += 2) sum += image[at] << 8 | image[at + 1];
  return static_cast<uint16_t>(sum);
}

inline QJsonObject ParseJson(const std::string& text) {
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text));
  EXPECT_TRUE(document.isObject()) << text;
  return document.object();
}

}  // namespace tesselor::testing
