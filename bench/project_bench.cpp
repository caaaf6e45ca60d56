// Mapping a disassembly project at its opening: 2,000 data files (every level stream of a
// Sonic 2 image among made-up files) listed, indexed and matched against the streams of a 1 MB
// image. Expected well under a second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "level/cartridge_tables.h"
#include "level/fill_sonic2_cache.h"
#include "project/content_index.h"
#include "project/level_map.h"
#include "project/project_folder.h"
#include "project/rom_streams.h"
#include "support/game_rom_sonic2.h"
#include "support/temp_dir.h"

namespace tesselor {
namespace {

constexpr int kDataFiles = 2000;
constexpr std::size_t kRomBytes = 1u << 20;

void BM_MapProject(benchmark::State& state) {
  testing::Sonic2RomBuilder builder;
  for (int zone = 0; zone < testing::Sonic2RomBuilder::kZones; ++zone)
    for (int act = 0; act < 2; ++act)
      builder.Level(zone, act).objects = {
          {static_cast<uint16_t>(0x100 + zone * 2 + act), 0x80, 0x25, 0}};
  std::vector<uint8_t> rom = builder.Build();
  rom.resize(kRomBytes, 0);
  GameState game;
  game.currentGame = GameId::kSonic2;
  auto cache = std::make_unique<Sonic2Cache>();
  FillSonic2CacheFromRom(rom, *cache);
  const std::vector<project::LevelStream> streams =
      project::RomLevelStreams(rom, *FindCartridgeTables(game), cache.get());

  testing::TempDir dir;
  int written = 0;
  for (const project::LevelStream& s : streams) {
    testing::WriteFileBytes(dir.File("s" + std::to_string(written++) + ".bin"), s.bytes);
  }
  std::mt19937 random(7);
  std::filesystem::create_directories(dir.path() / "art");
  for (; written < kDataFiles; ++written) {
    std::vector<uint8_t> bytes(64 + random() % 4096);
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
    testing::WriteFileBytes(dir.File("art/f" + std::to_string(written) + ".bin"), bytes);
  }
  for (auto _ : state) {
    const project::ContentIndex index(project::ListDataFiles(dir.path()));
    const project::LevelMap map = project::MapLevelStreams(streams, index);
    benchmark::DoNotOptimize(map.streams.data());
  }
}
BENCHMARK(BM_MapProject)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tesselor
