// The numbers the tile editor steps through, each wrapping at both ends: patterns within
// 0-2047 (every game's video memory), blocks within 0-1023, chunks within 0-127 where chunks
// are 256 pixels and 0-255 otherwise.
#pragma once

#include <cstdint>

#include "level/level_buffers.h"

namespace tesselor {

constexpr int32_t kSteppedPatterns = kPatternCount;
constexpr int32_t kSteppedBlocks = kBlockCount;

// `step` is -1 or +1. Stepping down from 0 (or below) gives the largest number; stepping up from
// the largest (or above) gives 0.
int32_t StepWrapped(int32_t value, int step, int32_t count);

// Chunk numbers: 128 of them with 256-pixel chunks, 256 otherwise.
int32_t ChunkNumberCount(uint16_t chunkSize);

}  // namespace tesselor
