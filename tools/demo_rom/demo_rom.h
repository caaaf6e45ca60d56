// The demonstration ROM: a Sonic 2 cartridge image (the "GM 00001051-00" serial, so it opens
// without a save-state) whose 17 zones are drawn by code in demo_zone.h, laid out by the same
// cartridge builder the reader tests use and laid out again by the editor's own level-set
// rebuild, with a correct header checksum. Throws std::runtime_error if the set will not lay out.
#pragma once

#include <cstdint>
#include <vector>

namespace tesselor::demo {

inline constexpr const char* kDemoRomSerial = "GM 00001051-00";

std::vector<uint8_t> BuildDemoRom();

}  // namespace tesselor::demo
