// kosinski.so: the Kosinski entry points.
#include <limits>

#include "compressors/file_codec.h"
#include "compressors/kens_entry_points.h"
#include "compressors/kosinski.h"

using namespace tesselor::compressors;

namespace {

// At best 26 bits (a long match with a count byte) give 256 bytes: under 80 bytes of output per
// stream byte.
std::size_t DecodedBound(std::size_t streamSize) {
  return streamSize * 80 + 256;
}

constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

int Compress(const char* source, const char* destination, int padToEven, std::size_t capacity) {
  return TransformFile(
      source, destination,
      [capacity](std::span<const uint8_t> in, std::vector<uint8_t>& out) {
        if (EncodeKosinski(in, out, capacity)) return kKensOk;
        // Any input the files hold has a stream; only the limit can stand in its way.
        return capacity == kUnlimited ? kKensInvalidSource : kKensPackedTooLarge;
      },
      padToEven != 0);
}

}  // namespace

// Limited to the 65,536-byte stream the games' buffers and the program's own encoder hold.
KENS_EXPORT int Comp(const char* source, const char* destination, int padToEven) {
  return Compress(source, destination, padToEven, kKosinskiCapacity);
}

KENS_EXPORT int CompEx(const char* source, const char* destination, int padToEven) {
  return Compress(source, destination, padToEven, kUnlimited);
}

KENS_EXPORT int Decomp(const char* source, const char* destination) {
  return TransformFile(
      source, destination, [](std::span<const uint8_t> in, std::vector<uint8_t>& out) {
        return ValidOrRefused(DecodeKosinski(in, DecodedBound(in.size()), out).status ==
                              CodecStatus::kOk);
      });
}
