// The editor's Kosinski entry points: decoding straight from the ROM image's bytes, and encoding
// into the one 65,536-byte pack buffer whose contents the Sonic 2 writers and exports copy out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "compressors/kosinski.h"

namespace tesselor {

struct KosinskiState {
  // The encoder's output; the stream is packBuffer[0 .. writePos).
  std::array<uint8_t, compressors::kKosinskiCapacity> packBuffer{};
  uint32_t writePos = 0;
  // After decoding: how many bytes of the stream were consumed.
  uint32_t packedLength = 0;
};

// Decodes the stream at `romOffset` of the ROM image's bytes into `destination`. Returns the
// decoded length, or nothing when the stream is invalid, runs past the end of the ROM, or would
// not fit `destination` (what was decoded before the fault stays there).
std::optional<std::size_t> KosinskiDecode(KosinskiState& state, std::span<const uint8_t> rom,
                                          uint32_t romOffset, std::span<uint8_t> destination);

// Encodes `source` into packBuffer and sets writePos to the stream's length. Returns false, with
// writePos 0, when the stream would not fit the 65,536 bytes of packBuffer.
bool KosinskiEncode(KosinskiState& state, std::span<const uint8_t> source);

}  // namespace tesselor
