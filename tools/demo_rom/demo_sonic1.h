// The Sonic 1 demonstration image: a 512 KB cartridge of either revision whose seven zones are
// drawn here (grass over dirt, a checkered underground, floating ledges), with their art packed
// behind the level headers and pattern-load cues as the game keeps it, so that every level
// opens from the ROM alone. Laid out by the tests' Sonic 1 image builder.
#pragma once

#include <cstdint>
#include <vector>

namespace tesselor::demo {

std::vector<uint8_t> BuildDemoSonic1Rom(int revision = 0);

}  // namespace tesselor::demo
