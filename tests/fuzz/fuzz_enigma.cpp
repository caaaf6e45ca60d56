// Enigma streams: the decoder must stop within its capacity whatever the header and packets say.
#include "compressors/enigma.h"
#include "fuzz_support.h"

namespace tesselor::fuzz {

TESSELOR_FUZZ_TARGET(input) {
  // The capacity from the first two bytes, so that short and long outputs are both tried.
  const std::size_t capacity = input.size() < 2 ? 0x2000 : (input[0] << 8 | input[1]) + 1;
  const auto stream = input.size() < 2 ? input : input.subspan(2);
  std::vector<uint8_t> output;
  const auto result = compressors::DecodeEnigma(stream, capacity, output);
  Require(output.size() <= capacity, "decoded within capacity");
  Require(result.consumed <= stream.size(), "consumed within the stream");
}

}  // namespace tesselor::fuzz
