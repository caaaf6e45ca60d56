// Appends bits to a byte vector, most significant bit of each byte first; Flush() pads the last
// byte with 0 bits, as the games' Nemesis and Enigma streams end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tesselor::compressors {

class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}

  // Writes the low `count` bits (0-32) of `value`, the most significant of them first.
  void Write(uint32_t value, unsigned count) {
    for (unsigned i = count; i-- > 0;) {
      if (used_ == 0) out_.push_back(0);
      if ((value >> i) & 1u) out_.back() |= static_cast<uint8_t>(0x80u >> used_);
      used_ = (used_ + 1) & 7;
    }
  }

  // Ends the bit stream on a byte boundary; later bits start a new byte.
  void Flush() { used_ = 0; }

 private:
  std::vector<uint8_t>& out_;
  unsigned used_ = 0;  // bits already used in out_.back(); 0 when a new byte is due
};

}  // namespace tesselor::compressors
