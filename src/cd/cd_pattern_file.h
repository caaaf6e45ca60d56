// The uncompressed form of a Sonic CD PC pattern file ("tcmp11A.cm_" once expanded):
//   0     8 bytes      not interpreted
//   8     2 bytes      N, little-endian
//   10    14 bytes     not interpreted
//   24    4 x N bytes  not interpreted
//   24 + 4N            the patterns, 32 bytes each, to the end of the file (a shorter remainder
//                      is no pattern)
// A pattern is 8 rows of 4 bytes, two pixels a byte, the left one in the high nybble.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "level/level_buffers.h"

namespace tesselor {

constexpr std::size_t kCdPatternCountAt = 8;
constexpr std::size_t kCdPatternHeaderBytes = 24;
constexpr std::size_t kCdPatternTableEntryBytes = 4;

// Where the patterns start and how many whole ones follow; false when the table runs past the
// end of the file.
bool LocateCdPatterns(std::span<const uint8_t> file, std::size_t& first, std::size_t& count);

// Cores; each returns what went wrong, empty when all went well. The patterns of the file
// become patterns 0, 1, ... (the first 2,048 of a longer file); `decoded` is their number. The
// rest of `patternPixels` is left as it was.
std::string DecodeCdPatternFile(std::span<const uint8_t> file, LevelBuffers& level,
                                std::size_t& decoded);
// Overwrites the file's patterns (the first 2,048 of a longer file) and nothing else.
std::string EncodeCdPatternFile(const LevelBuffers& level, std::span<uint8_t> file);

}  // namespace tesselor
