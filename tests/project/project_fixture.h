// What the project tests share: slices of a built ROM, files put into a project folder made by
// the test, and the streams the ROM reader finds in a Sonic 2 image.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/game.h"
#include "level/cartridge_tables.h"
#include "level/fill_sonic2_cache.h"
#include "project/rom_streams.h"
#include "support/temp_dir.h"

namespace tesselor::project::fixture {

using Bytes = std::vector<uint8_t>;

inline Bytes Slice(const Bytes& rom, uint32_t at, std::size_t length) {
  return Bytes(rom.begin() + at, rom.begin() + at + static_cast<std::ptrdiff_t>(length));
}

// Writes `bytes` at `relative` in the project folder, making its folders.
inline void Put(const testing::TempDir& dir, const std::string& relative, const Bytes& bytes) {
  std::filesystem::create_directories((dir.path() / relative).parent_path());
  testing::WriteFileBytes(dir.File(relative), bytes);
}

inline std::vector<LevelStream> StreamsOf(const Bytes& rom) {
  GameState game;
  game.currentGame = GameId::kSonic2;
  auto cache = std::make_unique<Sonic2Cache>();
  EXPECT_EQ(FillSonic2CacheFromRom(rom, *cache), "");
  return RomLevelStreams(rom, *FindCartridgeTables(game), cache.get());
}

}  // namespace tesselor::project::fixture
