#include "level/kosinski.h"

#include <algorithm>
#include <vector>

namespace tesselor {

int32_t KosinskiDecode(KosinskiState& state, std::span<const uint8_t> rom, uint32_t romOffset,
                       std::span<uint8_t> destination) {
  state.packedLength = 0;
  if (romOffset >= rom.size()) return -1;
  const auto result = compressors::DecodeKosinski(rom.subspan(romOffset), destination);
  state.packedLength = result.packedLength;
  return result.length;
}

bool KosinskiEncode(KosinskiState& state, std::span<const uint8_t> source) {
  std::vector<uint8_t> packed;
  state.writePos = 0;
  if (!compressors::EncodeKosinski(source, packed, state.packBuffer.size())) return false;
  std::copy(packed.begin(), packed.end(), state.packBuffer.begin());
  state.writePos = static_cast<uint32_t>(packed.size());
  return true;
}

}  // namespace tesselor
