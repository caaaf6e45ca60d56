// The pattern export: the 2,048 patterns as the Mega Drive stores them (32 bytes each, two pixels
// a byte). Sonic 1 writes all 65,536 bytes Nemesis-compressed through the library; Sonic 2 writes
// as many bytes as the zone's pattern data holds, Kosinski-compressed by the editor, after asking
// the user when the level has more patterns than the ROM had.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "level/compression_libraries.h"
#include "level/level_buffers.h"
#include "level/level_context.h"
#include "platform/platform.h"

namespace tesselor {

std::vector<uint8_t> PatternBytes(const LevelBuffers& level);

// How many pattern bytes of a Sonic 2 zone to keep, given the zone's own count `zoneSize` and the
// `patternDataSize` of the level in the editor: patterns from a save-state (65,536 bytes, no
// count of their own) are kept whole only if the user agrees (then 32,768 bytes); more than the
// zone had are kept only if the user agrees. Otherwise the zone's count stays.
uint32_t ChooseSonic2PatternSize(platform::Platform& platform, uint32_t patternDataSize,
                                 uint32_t zoneSize);

void ExportPatternsS1(LevelContext& context, const CompressionLibraries& libraries,
                      std::string_view name);
// Stages the patterns in the current zone's s2Patterns and its count in s2PatternSize.
void ExportPatternsS2(LevelContext& context, std::string_view name);

}  // namespace tesselor
