// Kosinski streams, through the codec and the editor's entry point that decodes from a ROM
// image at an offset.
#include <array>
#include <memory>

#include "compressors/kosinski.h"
#include "fuzz_support.h"
#include "level/kosinski.h"

namespace tesselor::fuzz {

TESSELOR_FUZZ_TARGET(input) {
  auto output = std::make_unique<std::array<uint8_t, compressors::kKosinskiCapacity>>();
  const auto result = compressors::DecodeKosinski(input, *output);
  Require(result.length <= static_cast<int32_t>(output->size()), "decoded length within output");
  Require(result.packedLength <= input.size(), "consumed within the stream");
  // The entry point at an offset taken from the first byte, into a small destination.
  auto state = std::make_unique<KosinskiState>();
  std::array<uint8_t, 512> small{};
  const uint32_t offset = input.empty() ? 0 : input[0] % 8;
  const int32_t length = KosinskiDecode(*state, input, offset, small);
  Require(length <= static_cast<int32_t>(small.size()), "entry point within destination");
}

}  // namespace tesselor::fuzz
