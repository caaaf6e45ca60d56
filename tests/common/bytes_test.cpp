#include "common/bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace tesselor {
namespace {

TEST(Bytes, BigAndLittleEndianRoundTrip) {
  uint8_t b[4] = {};
  Write32BE(b, 0x12345678);
  EXPECT_EQ(b[0], 0x12);
  EXPECT_EQ(b[3], 0x78);
  EXPECT_EQ(Read32BE(b), 0x12345678u);
  EXPECT_EQ(Read16BE(b), 0x1234);
  Write32LE(b, 0x12345678);
  EXPECT_EQ(b[0], 0x78);
  EXPECT_EQ(Read32LE(b), 0x12345678u);
  EXPECT_EQ(Read16LE(b + 2), 0x1234);
}

TEST(Bytes, InBoundsRejectsOverflowingRanges) {
  constexpr size_t kMax = std::numeric_limits<size_t>::max();
  struct Case {
    size_t size, offset, length;
    bool expected;
  } cases[] = {
      {10, 0, 10, true},  {10, 10, 0, true},    {10, 9, 2, false},
      {10, 11, 0, false}, {10, 2, kMax, false}, {0, 0, 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InBounds(c.size, c.offset, c.length), c.expected)
        << c.size << " " << c.offset << " " << c.length;
}

}  // namespace
}  // namespace tesselor
