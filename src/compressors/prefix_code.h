// Optimal prefix codes with a length limit and part of the code space held back, as Nemesis
// needs them: codes of 1-8 bits that leave the 6-bit escape 111111 free.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace tesselor::compressors {

// Code lengths (1 to `maxLength`) for the symbols of `weights` that minimise the sum of
// weight x length, with the Kraft sum of the lengths at most 1 - 2^-reservedLength (no reserve
// when reservedLength is 0). Empty when no such code exists (too many symbols, or maxLength
// above 16). Found by the package-merge method.
std::vector<uint8_t> LengthLimitedCodeLengths(std::span<const uint64_t> weights, unsigned maxLength,
                                              unsigned reservedLength);

// The same, for callers that find many codes in a row: keeps its working buffers between calls.
// Returns false, with `lengths` empty, where the function above returns an empty list.
class LengthLimitedCoder {
 public:
  LengthLimitedCoder();
  ~LengthLimitedCoder();
  LengthLimitedCoder(const LengthLimitedCoder&) = delete;
  LengthLimitedCoder& operator=(const LengthLimitedCoder&) = delete;

  bool Lengths(std::span<const uint64_t> weights, unsigned maxLength, unsigned reservedLength,
               std::vector<uint8_t>& lengths);

 private:
  struct Buffers;
  std::unique_ptr<Buffers> buffers_;
};

// Canonical codes for the lengths: shorter codes first, then by symbol, counting up from 0.
// With a Kraft sum below 1 - 2^-r the codes stay clear of the all-ones r-bit prefix. Symbols of
// length 0 get no code (0).
std::vector<uint32_t> CanonicalCodes(std::span<const uint8_t> lengths);

}  // namespace tesselor::compressors
