#include "level/sonic2_cache.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "compressors/kosinski.h"

namespace tesselor {
namespace {

// Data that does not compress at all must still fit the packed buffers when a zone is written.
TEST(Sonic2Cache, PackedBuffersHoldTheEncodingOfIncompressibleData) {
  struct Case {
    std::size_t unpacked;
    std::size_t packedCapacity;
  };
  const Case cases[] = {{kS2LayoutBytes, kS2LayoutPackedBytes},
                        {kS2BlockBytes, kS2BlockPackedBytes},
                        {kS2ChunkBytes, kS2ChunkPackedBytes}};
  std::mt19937 rng(12);
  for (const Case& c : cases) {
    for (int alphabet : {256, 255}) {
      std::vector<uint8_t> data(c.unpacked);
      for (auto& b : data) b = static_cast<uint8_t>(rng() % alphabet);
      // Consecutive distinct bytes leave no copy: every byte is a literal.
      for (std::size_t i = 1; i < data.size(); ++i) {
        if (alphabet == 255 && data[i] == data[i - 1]) data[i] = 255;
      }
      std::vector<uint8_t> packed;
      ASSERT_TRUE(compressors::EncodeKosinski(data, packed, SIZE_MAX));
      EXPECT_LE(packed.size(), c.packedCapacity) << c.unpacked;
    }
  }
  // Only literals: exactly the bound.
  std::vector<uint8_t> distinct(256);
  for (int i = 0; i < 256; ++i) distinct[i] = static_cast<uint8_t>(i);
  std::vector<uint8_t> packed;
  ASSERT_TRUE(compressors::EncodeKosinski(distinct, packed, SIZE_MAX));
  EXPECT_EQ(packed.size(), 256 + 2 * (258 / 16 + 1) + 3);
  EXPECT_EQ(packed.size(), KosinskiPackedBound(256));
}

}  // namespace
}  // namespace tesselor
