// The Mega Drive cartridge header's checksum and ROM address range, recomputed before every
// save of a plain binary image.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "files/loaded_file_table.h"

namespace tesselor {

// Header fields of a plain image (big-endian).
inline constexpr std::size_t kHeaderSerial = 0x180;  // 14 characters
inline constexpr std::size_t kHeaderSerialLength = 14;
inline constexpr std::size_t kHeaderChecksum = 0x18E;   // 16 bits
inline constexpr std::size_t kHeaderRomStart = 0x1A0;   // 32 bits
inline constexpr std::size_t kHeaderRomEnd = 0x1A4;     // 32 bits
inline constexpr std::size_t kHeaderRamRange = 0x1A8;   // 8 bytes
inline constexpr std::size_t kChecksummedFrom = 0x200;  // the checksum covers the rest

// The sum of the big-endian words from 0x200 to the end, modulo 65,536; an odd last byte
// counts as the high byte of a word whose low byte is 0.
uint16_t SumRomWords(std::span<const uint8_t> image);

// Grows an odd-sized image by one zero byte, then stores the checksum, a start address of 0
// and an end address of size - 1. An image too short to hold a header is left alone (false).
bool FixHeaderChecksum(std::vector<uint8_t>& image);
inline bool FixHeaderChecksum(LoadedFile& rom) {
  return FixHeaderChecksum(rom.data);
}

}  // namespace tesselor
