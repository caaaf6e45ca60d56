#include "files/header_checksum.h"

#include "common/bytes.h"

namespace tesselor {

uint16_t SumRomWords(std::span<const uint8_t> image) {
  if (image.size() <= kChecksummedFrom) return 0;
  const uint8_t* p = image.data() + kChecksummedFrom;
  std::size_t length = image.size() - kChecksummedFrom;
  // High and low bytes are summed apart so the loop vectorises; unsigned sums wrap modulo
  // 2^32, which keeps them exact modulo 65,536.
  uint32_t high = 0;
  uint32_t low = 0;
  for (std::size_t i = 0; i + 1 < length; i += 2) {
    high += p[i];
    low += p[i + 1];
  }
  uint32_t sum = (high << 8) + low;
  if (length % 2 != 0) sum += uint32_t{p[length - 1]} << 8;
  return static_cast<uint16_t>(sum);
}

bool FixHeaderChecksum(std::vector<uint8_t>& image) {
  if (image.size() < kChecksummedFrom) return false;
  if (image.size() % 2 != 0) image.push_back(0);
  Write16BE(&image[kHeaderChecksum], SumRomWords(image));
  Write32BE(&image[kHeaderRomStart], 0);
  Write32BE(&image[kHeaderRomEnd], static_cast<uint32_t>(image.size() - 1));
  return true;
}

}  // namespace tesselor
