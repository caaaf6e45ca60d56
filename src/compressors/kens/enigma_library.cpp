// enigma.so: the Enigma entry points.
#include "compressors/enigma.h"
#include "compressors/file_codec.h"
#include "compressors/kens_entry_points.h"

using namespace tesselor::compressors;

namespace {

// At best a 6-bit packet gives 16 words: 43 bytes of output per stream byte, and the header.
std::size_t DecodedBound(std::size_t streamSize) {
  return streamSize * 43 + 64;
}

}  // namespace

KENS_EXPORT int Comp(const char* source, const char* destination, int padToEven) {
  return TransformFile(
      source, destination,
      [](std::span<const uint8_t> in, std::vector<uint8_t>& out) {
        return ValidOrRefused(EncodeEnigma(in, out));
      },
      padToEven != 0);
}

KENS_EXPORT int Decomp(const char* source, const char* destination) {
  return TransformFile(
      source, destination, [](std::span<const uint8_t> in, std::vector<uint8_t>& out) {
        return ValidOrRefused(DecodeEnigma(in, DecodedBound(in.size()), out).status ==
                              CodecStatus::kOk);
      });
}
