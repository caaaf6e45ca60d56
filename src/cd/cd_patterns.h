// A Sonic CD level's 8x8 patterns, kept by the PC version in an SZDD-compressed file
// ("tcmp11A.cm_", the format of the "compress" and "expand" programs). The file is expanded and
// compressed again in memory; no working file is made.
#pragma once

#include <cstddef>

#include "cd/cd_context.h"

namespace tesselor {

// Far above a pattern file's size (2,048 patterns are 64 KB); a larger claimed length is a
// damaged file.
constexpr std::size_t kCdPatternFileCapacity = std::size_t{16} << 20;

void ReadCdPatterns(CdContext& context, const CdLevel& level);
void WriteCdPatterns(CdContext& context, const CdLevel& level);

}  // namespace tesselor
