// A 64-bit fingerprint of bytes and values, to tell whether data changed since it was last
// saved without keeping a copy of it. Not a cryptographic hash: only accidental equality
// matters, and two different megabytes of level data share a fingerprint with a chance of
// about 2^-64.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>

namespace tesselor {

class FingerprintBuilder {
 public:
  void Add(uint64_t value) {
    state_ = (state_ ^ value) * kMultiplier;
    state_ ^= state_ >> 29;
  }
  void AddBytes(std::span<const uint8_t> bytes) {
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
      uint64_t word;
      std::memcpy(&word, bytes.data() + i, sizeof word);
      Add(word);
    }
    uint64_t tail = 0;
    for (std::size_t shift = 0; i < bytes.size(); ++i, shift += 8)
      tail |= static_cast<uint64_t>(bytes[i]) << shift;
    Add(tail);
    Add(bytes.size());
  }
  uint64_t Value() const { return state_ ^ (state_ >> 32); }

 private:
  static constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  uint64_t state_ = 0xCBF29CE484222325ull;
};

inline uint64_t Fingerprint(std::span<const uint8_t> bytes) {
  FingerprintBuilder builder;
  builder.AddBytes(bytes);
  return builder.Value();
}

// A fingerprint of a whole image held in memory or read from the disk, four times as fast as
// Fingerprint: four builders take every fourth word, so that no step waits for the one before
// (each of Fingerprint's steps needs the last one's result). A save takes several of a
// megabyte-sized image. Its values are not Fingerprint's; it is only ever compared with values
// of its own, and never written to a file (the save journal keeps Fingerprint's).
inline uint64_t WideFingerprint(std::span<const uint8_t> bytes) {
  constexpr std::size_t kLanes = 4;
  FingerprintBuilder lanes[kLanes];
  std::size_t i = 0;
  for (; i + kLanes * 8 <= bytes.size(); i += kLanes * 8) {
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      uint64_t word;
      std::memcpy(&word, bytes.data() + i + lane * 8, sizeof word);
      lanes[lane].Add(word);
    }
  }
  FingerprintBuilder whole;
  for (const FingerprintBuilder& lane : lanes) whole.Add(lane.Value());
  whole.AddBytes(bytes.subspan(i));
  whole.Add(bytes.size());
  return whole.Value();
}

}  // namespace tesselor
