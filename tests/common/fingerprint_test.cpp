#include "common/fingerprint.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace tesselor::testing {
namespace {

std::vector<uint8_t> Counting(std::size_t size) {
  std::vector<uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  return bytes;
}

// Sizes around the four-word pieces and the tail: every byte the wide fingerprint takes in a
// lane, in the tail, or as the length, changes it when it changes.
TEST(WideFingerprint, AnyOneByteChangedChangesIt) {
  for (std::size_t size : {1u, 7u, 8u, 31u, 32u, 33u, 64u, 100u, 4097u}) {
    const std::vector<uint8_t> bytes = Counting(size);
    const uint64_t whole = WideFingerprint(bytes);
    EXPECT_EQ(WideFingerprint(std::vector<uint8_t>(bytes)), whole);
    for (std::size_t at = 0; at<size; at += size> 100 ? 97 : 1) {
      std::vector<uint8_t> changed = bytes;
      changed[at] ^= 0x01;
      EXPECT_NE(WideFingerprint(changed), whole) << "size " << size << " byte " << at;
    }
  }
}

TEST(WideFingerprint, LengthAndOrderCount) {
  const std::vector<uint8_t> bytes = Counting(96);
  std::vector<uint8_t> longer = bytes;
  longer.push_back(0);
  EXPECT_NE(WideFingerprint(longer), WideFingerprint(bytes));
  EXPECT_NE(WideFingerprint(std::vector<uint8_t>(32, 0)), WideFingerprint({}));
  // Words that swap places between lanes, and between pieces of one lane.
  for (auto [a, b] : {std::pair{0, 8}, std::pair{0, 32}, std::pair{8, 72}}) {
    std::vector<uint8_t> swapped = bytes;
    for (int i = 0; i < 8; ++i) std::swap(swapped[a + i], swapped[b + i]);
    EXPECT_NE(WideFingerprint(swapped), WideFingerprint(bytes)) << a << " and " << b;
  }
}

}  // namespace
}  // namespace tesselor::testing
