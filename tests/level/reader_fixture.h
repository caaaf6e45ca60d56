// The state the level readers work on, fresh for each test, with the scripted platform and
// independent decoders of the games' words for the expected values.
#pragma once

#include <cstdint>
#include <vector>

#include "level/level_buffers.h"
#include "support/level_fixture.h"

namespace tesselor::testing {

using ReaderFixture = LevelFixture;

// Independent decodes of the Mega Drive words.
inline PaletteEntry Colour(uint16_t w) {
  return {static_cast<uint8_t>((w >> 1 & 7) * 32), static_cast<uint8_t>((w >> 5 & 7) * 32),
          static_cast<uint8_t>((w >> 9 & 7) * 32), 0};
}
inline BlockCell Block(uint16_t w) {
  return {static_cast<uint16_t>(w & 0x7FF), static_cast<uint8_t>(w >> 11 & 3),
          static_cast<uint8_t>(w >> 13 & 3), static_cast<uint8_t>(w >> 15)};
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
