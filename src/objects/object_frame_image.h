// An object's frame put together from its mappings' pieces and the patterns in video memory,
// as the game's sprites show it: each piece is w x h patterns laid out column-major (pattern
// n + row + column x h), its pattern word plus the object's names the first pattern, its
// palette line and its own flips. The picture holds the screen palette's indices (16 x line +
// colour); colour 0 stays 0, transparent.
#pragma once

#include <cstdint>
#include <span>

#include "objects/sprite_mappings.h"
#include "render/sprite_image.h"

namespace tesselor {

// The pieces whose pattern word has the priority bit (bit 15) show above the level's
// high-priority patterns, the rest below them: the frame is kept as two pictures of the same
// size, each pixel in the one of the piece on top there.
struct ObjectFrameImage {
  SpriteImage image;  // the low-priority pixels
  SpriteImage high;   // the high-priority pixels
  int16_t dx = 0;     // from the object's position to the picture's top-left corner
  int16_t dy = 0;
};

// `videoMemory` holds 32-byte patterns (4 bits a pixel, the high nybble first); a pattern past
// its end is left transparent. An empty frame gives an empty picture.
ObjectFrameImage BuildObjectFrameImage(std::span<const uint8_t> videoMemory,
                                       std::span<const MappingPiece> pieces,
                                       uint16_t objectPatternWord);

}  // namespace tesselor
