// Reads a byte stream as bits, most significant bit of each byte first, as the Mega Drive's
// Nemesis and Enigma decoders take them. Reading never passes the end of the span: a read that
// would is refused and leaves the position where it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tesselor::compressors {

class BitReader {
 public:
  BitReader(std::span<const uint8_t> bytes, std::size_t startByte)
      : bytes_(bytes), bitPos_(startByte * 8) {}

  // Reads `count` bits (0-32), the first one read ending up as the most significant.
  bool Read(unsigned count, uint32_t& value) {
    if (count > 32 || count > BitsLeft()) return false;
    uint32_t result = 0;
    for (unsigned i = 0; i < count; ++i) {
      std::size_t byte = bitPos_ >> 3;
      unsigned shift = 7 - static_cast<unsigned>(bitPos_ & 7);
      result = result << 1 | ((bytes_[byte] >> shift) & 1u);
      ++bitPos_;
    }
    value = result;
    return true;
  }

  bool ReadBit(uint32_t& bit) { return Read(1, bit); }

  std::size_t BitsLeft() const { return bytes_.size() * 8 - bitPos_; }
  // Bytes used so far, the partly read last byte included.
  std::size_t BytesTouched() const { return (bitPos_ + 7) / 8; }

 private:
  std::span<const uint8_t> bytes_;
  std::size_t bitPos_;
};

}  // namespace tesselor::compressors
