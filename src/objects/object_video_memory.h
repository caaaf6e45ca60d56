// The video memory a level's objects show: what the zone's pattern-load cues unpack there (the
// level art and the zone's objects), plus the game's common cues (the HUD, rings and lamp
// posts; monitors, shields and stars), each a Nemesis stream unpacked at its video-memory
// address.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "files/sonic1_rom.h"

namespace tesselor {

// Sonic 1's common cues, loaded at every level's start: cue 0 (the HUD, rings, lamp posts,
// lives, points) and cue 1 (monitors, shields, invincibility stars).
inline constexpr uint8_t kSonic1CommonCues[] = {0, 1};

// The zone's video memory (ReadSonic1VideoMemory), then the common cues over it, in that order;
// `videoMemory` is replaced only on success.
Sonic1ArtFault ReadSonic1ObjectVideoMemory(std::span<const uint8_t> rom,
                                           const Sonic1Revision& revision, int zone,
                                           std::vector<uint8_t>& videoMemory);

}  // namespace tesselor
