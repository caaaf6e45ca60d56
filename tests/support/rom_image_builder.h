// Minimal Mega Drive cartridge images for tests: a header with the console name, a serial and
// the work RAM range every cartridge states, and deterministic filler bytes elsewhere. No game
// data: the bytes are made up here.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tesselor::testing {

// A plain binary image of `size` bytes (at least 0x200) with the given 14-character serial at
// 0x180. Bytes outside the header follow a pattern derived from `seed`.
std::vector<uint8_t> BuildRomImage(std::size_t size, std::string_view serial = "GM 00001051-01",
                                   uint32_t seed = 1);

// Overwrites the serial at 0x180 (exactly as given, up to 14 bytes).
void SetRomSerial(std::vector<uint8_t>& image, std::string_view serial);

// An image's blocks, of 16,384 bytes, in a Super Magic Drive file laid out by hand: the header
// byte 0 = `headerCount`, byte 2 = `continuation`, AA BB 06 at 8-10, each block's odd-addressed
// bytes then its even-addressed bytes.
std::vector<uint8_t> BuildSmdFile(const std::vector<uint8_t>& plain, uint8_t headerCount,
                                  uint8_t continuation = 0);

// The Multi Game Doctor layout written out by hand: odd-addressed bytes, then even ones.
std::vector<uint8_t> HandMadeMgd(const std::vector<uint8_t>& plain);

}  // namespace tesselor::testing
