// The state the level readers work on, fresh for each test, with the scripted platform and
// independent decoders of the games' words for the expected values.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/game.h"
#include "common/screen_palette.h"
#include "common/view_state.h"
#include "files/loaded_file_table.h"
#include "level/level_buffers.h"
#include "level/level_context.h"
#include "level/sonic2_cache.h"
#include "objects/placement_list.h"
#include "support/scripted_platform.h"

namespace tesselor::testing {

struct ReaderFixture {
  LoadedFileTable files;
  GameState game;
  ViewState view;
  std::unique_ptr<LevelBuffers> level = std::make_unique<LevelBuffers>();
  std::unique_ptr<Sonic2Cache> s2 = std::make_unique<Sonic2Cache>();
  std::unique_ptr<PlacementList> placements = std::make_unique<PlacementList>();
  ScreenPalette palette{};
  ScriptedPlatform platform;
  LevelContext context{files, game, view, *level, *s2, *placements, palette, platform};

  void LoadRom(int32_t gameId, std::vector<uint8_t> bytes) {
    game.currentGame = gameId;
    files.romSlot = StoreBytesInSlot(files, "game.bin", std::move(bytes));
  }
  void LoadState(std::vector<uint8_t> bytes) {
    files.saveStateSlot = StoreBytesInSlot(files, "game.gs0", std::move(bytes));
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& m : platform.messages) texts.push_back(m.text);
    return texts;
  }
};

// Independent decodes of the Mega Drive words.
inline PaletteEntry Colour(uint16_t w) {
  return {static_cast<uint8_t>((w >> 1 & 7) * 32), static_cast<uint8_t>((w >> 5 & 7) * 32),
          static_cast<uint8_t>((w >> 9 & 7) * 32), 0};
}
inline BlockCell Block(uint16_t w) {
  return {static_cast<uint16_t>(w & 0x3FF), static_cast<uint8_t>(w >> 11 & 3),
          static_cast<uint8_t>(w >> 13 & 3), static_cast<uint8_t>(w >> 15),
          static_cast<uint8_t>(w >> 10 & 1)};
}
inline ChunkCell ChunkS1(uint16_t w) {
  return {static_cast<uint16_t>(w & 0x3FF),  static_cast<uint8_t>(w >> 11 & 3),
          static_cast<uint8_t>(w >> 13 & 3), 0,
          static_cast<uint8_t>(w >> 10 & 1), static_cast<uint8_t>(w >> 15)};
}
inline ChunkCell Chunk128(uint16_t w) {
  return {static_cast<uint16_t>(w & 0x3FF),
          static_cast<uint8_t>(w >> 10 & 3),
          static_cast<uint8_t>(w >> 12 & 3),
          static_cast<uint8_t>(w >> 14),
          0,
          0};
}
inline uint16_t WordAt(const std::vector<uint8_t>& bytes, std::size_t at) {
  return static_cast<uint16_t>(bytes.at(at) << 8 | bytes.at(at + 1));
}

inline constexpr const char* kNoStateText =
    "No save-state is loaded.\nOpen a save-state of this game first.";

}  // namespace tesselor::testing
