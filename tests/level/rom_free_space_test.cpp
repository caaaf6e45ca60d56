#include "level/rom_free_space.h"

#include <gtest/gtest.h>

#include <vector>

namespace tesselor::testing {
namespace {

// `data` bytes of 0x5A, then `padding` bytes of `fill`.
std::vector<uint8_t> Image(uint32_t data, uint32_t padding, uint8_t fill) {
  std::vector<uint8_t> rom(data, 0x5A);
  rom.insert(rom.end(), padding, fill);
  return rom;
}

TEST(RomFreeSpace, TakesThePaddingAfterAGuardThenGrows) {
  struct Case {
    uint32_t data, padding;
    uint8_t fill;
    uint32_t first;  // where the first 0x100 bytes go
  } cases[] = {
      {0x1000, 0x1000, 0xFF, 0x1010},  // 16 bytes of guard, on a 16-byte boundary
      {0x1001, 0x1000, 0x00, 0x1020},
      {0x1000, 0x00FF, 0xFF, 0x1100},  // too short a run: past the end, on an even address
      {0x2000, 0x0000, 0xFF, 0x2000},  // ends in data
      // Padding longer than the pieces it is passed over in, or not made of whole pieces.
      {0x0003, 0x20000, 0xFF, 0x0020},
      {0x3001, 0x2FFF, 0x00, 0x3020},
      {0x0000, 0x5000, 0xFF, 0x0010},  // nothing but padding
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    const std::vector<uint8_t> rom = Image(c.data, c.padding, c.fill);
    RomFreeSpace space(rom);
    EXPECT_EQ(space.Take(0x100), c.first);
    EXPECT_EQ(space.EndNeeded(), std::max<uint32_t>(rom.size(), c.first + 0x100));
  }
}

TEST(RomFreeSpace, NeverHandsOutTheSameBytesTwice) {
  const std::vector<uint8_t> rom = Image(0x1000, 0x400, 0xFF);
  RomFreeSpace space(rom);
  EXPECT_EQ(space.Take(0x3FF), 0x1010u);
  EXPECT_EQ(space.Take(4, 4), 0x1410u);  // 0x140F rounded up to a multiple of 4
  EXPECT_EQ(space.Take(1, 1), 0x1414u);
  EXPECT_EQ(space.EndNeeded(), 0x1415u);

  std::vector<uint8_t> grown = rom;
  GrowImage(grown, space);
  ASSERT_EQ(grown.size(), 0x1415u);
  EXPECT_EQ(grown.back(), 0xFF);
  EXPECT_TRUE(std::equal(rom.begin(), rom.end(), grown.begin()));
}

TEST(RomFreeSpace, APlaceBeyondTheLimitIsRefusedAndTakesNothing) {
  const std::vector<uint8_t> rom = Image(0x1000, 0x1000, 0xFF);
  RomFreeSpace space(rom);
  EXPECT_EQ(space.Take(0x100, 2, 0x1100), std::nullopt);  // 0x1010 + 0x100 > 0x1100
  EXPECT_EQ(space.Take(0xF0, 2, 0x1100), 0x1010u);
  EXPECT_EQ(space.EndNeeded(), rom.size());
}

}  // namespace
}  // namespace tesselor::testing
