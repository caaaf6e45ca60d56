// Builds hand-written bit streams for decoder tests: fields of any width, most significant bit
// first, the last byte padded with 0 bits. Kept apart from the codecs' own bit writer so a fault
// there cannot hide in both.
#pragma once

#include <cstdint>
#include <vector>

namespace tesselor::testing {

struct Field {
  uint32_t value;
  unsigned bits;
};

inline std::vector<uint8_t> BuildBits(std::vector<uint8_t> prefix,
                                      const std::vector<Field>& fields) {
  unsigned used = 8;
  for (Field field : fields) {
    for (unsigned i = field.bits; i-- > 0;) {
      if (used == 8) {
        prefix.push_back(0);
        used = 0;
      }
      if ((field.value >> i) & 1) prefix.back() |= static_cast<uint8_t>(0x80 >> used);
      ++used;
    }
  }
  return prefix;
}

}  // namespace tesselor::testing
