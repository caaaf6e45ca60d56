// One frame of an object's sprite mappings, read from the ROM: the frame's address is the
// mappings' address plus the frame's 16-bit offset from the table at the mappings' start, and
// the frame is a count then its pieces.
//   Sonic 1: a count byte, 5-byte pieces: y (signed byte), size, pattern word, x (signed byte).
//   Sonic 2: a count word, 8-byte pieces: y (signed byte), size, pattern word, the pattern word
//            for two-player mode, x (signed word).
//   Sonic 3 & Knuckles: a count word, 6-byte pieces: y, size, pattern word, x (signed word).
// The size byte holds width - 1 in bits 3-2 and height - 1 in bits 1-0, in patterns.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "objects/object_code_appearance.h"

namespace tesselor {

struct MappingPiece {
  int16_t x = 0;  // from the object's position to the piece's top-left corner, in pixels
  int16_t y = 0;
  uint8_t width = 1;  // in patterns
  uint8_t height = 1;
  uint16_t patternWord = 0;  // added to the object's pattern word when drawn
  friend bool operator==(const MappingPiece&, const MappingPiece&) = default;
};

// The hardware shows at most 80 sprites; a frame with more pieces is not one the game draws.
inline constexpr uint32_t kMostMappingPieces = 80;

// The pieces of frame `frame`; false (and `pieces` left empty) when any of it lies outside the
// ROM or the count is more than a frame can hold.
bool ReadMappingFrame(std::span<const uint8_t> rom, MappingFormat format, uint32_t mappings,
                      uint32_t frame, std::vector<MappingPiece>& pieces);

// The box around the pieces, from the object's position; all zero for no pieces.
struct MappingBox {
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  friend bool operator==(const MappingBox&, const MappingBox&) = default;
};
MappingBox MappingFrameBox(std::span<const MappingPiece> pieces);

}  // namespace tesselor
