// SZDD files as "compress" writes them (Sonic CD for PC's pattern files): header and data.
#include "compressors/szdd.h"
#include "fuzz_support.h"

namespace tesselor::fuzz {

TESSELOR_FUZZ_TARGET(input) {
  constexpr std::size_t kCapacity = std::size_t{1} << 20;
  compressors::SzddHeader header;
  compressors::ReadSzddHeader(input, header);
  std::vector<uint8_t> output;
  const auto result = compressors::DecodeSzdd(input, output, kCapacity, &header);
  Require(output.size() <= kCapacity, "decoded within capacity");
  Require(result.consumed <= input.size(), "consumed within the file");
  if (result.status == compressors::CodecStatus::kOk) {
    Require(output.size() == header.length, "a whole file has the header's length");
  }
}

}  // namespace tesselor::fuzz
