// After a level is read the view shows the player's start position rather than the level's
// top-left corner, which is often empty sky.
#pragma once

#include "app/program.h"
#include "platform/platform.h"

namespace tesselor {

// The scroll offset (pixels, a whole number of scroll units) that puts `at` in the middle of a
// view `viewPixels` wide, kept inside a level `levelPixels` wide.
int32_t CentredScroll(int32_t at, int32_t levelPixels, int32_t viewPixels);

// Centres the view of plane A on the level's start position, as far as the level's edges
// allow; nothing when the level has no start position or plane B is shown. The scroll bars
// follow in the editors that show the level.
void ShowPlayerStart(Program& program, platform::Platform& platform);

}  // namespace tesselor
