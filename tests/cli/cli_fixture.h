// The command line run in the test's own process, on cartridge images written to a temporary
// folder by the tests' builders, with what it printed captured.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

inline CliRun RunCli(const std::vector<std::string>& words, bool backupsSetting = true) {
  std::vector<const char*> argv = {"tesselor"};
  for (const std::string& word : words) argv.push_back(word.c_str());
  CliRun run;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  run.code = cli::RunCommandLine(static_cast<int>(argv.size()), argv.data(), ProgramDirectory(),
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

// A Sonic 2 image whose levels are small: every zone's layouts hold only the cells above, the
// first level has two objects and two ring groups, every palette real colours.
struct SmallSonic2 {
  Sonic2RomBuilder builder;
  std::vector<uint8_t> plain;

  SmallSonic2() {
    builder.serial = "GM 00001051-00";
    for (int zone = 0; zone < Sonic2RomBuilder::kZones; ++zone) {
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
