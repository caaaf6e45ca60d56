// Nemesis streams: header, code table and bit stream all come from the input.
#include "compressors/nemesis.h"
#include "fuzz_support.h"

namespace tesselor::fuzz {

TESSELOR_FUZZ_TARGET(input) {
  constexpr std::size_t kCapacity = 0x10000;  // a full video memory
  std::vector<uint8_t> output;
  const auto result = compressors::DecodeNemesis(input, kCapacity, output);
  Require(output.size() <= kCapacity, "decoded within capacity");
  // A stream that breaks off keeps the rows decoded before the fault; a whole one gives whole
  // patterns.
  if (result.status == compressors::CodecStatus::kOk) {
    Require(output.size() % compressors::kNemesisPatternBytes == 0, "whole patterns");
  }
  Require(result.consumed <= input.size(), "consumed within the stream");
}

}  // namespace tesselor::fuzz
