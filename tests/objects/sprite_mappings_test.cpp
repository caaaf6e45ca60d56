#include "objects/sprite_mappings.h"

#include <gtest/gtest.h>

#include <vector>

namespace tesselor {
namespace {

// Mappings at 0x100 with two frames: frame 0 empty, frame 1 two pieces, laid out by hand in
// each format from the piece layouts the games use.
std::vector<uint8_t> TwoFrames(MappingFormat format) {
  std::vector<uint8_t> rom(0x200, 0);
  const uint32_t base = 0x100;
  rom[base + 1] = 4;  // frame 0 at +4
  rom[base + 3] = 6;  // frame 1 at +6
  const uint32_t f1 = base + 6;
  switch (format) {
    case MappingFormat::kSonic1: {
      const uint8_t bytes[] = {2,                              // count
                               0xF0, 0x05, 0x20, 0x10, 0xF8,   // y -16, 2x2, 0x2010, x -8
                               0x08, 0x0C, 0x08, 0x05, 0x7F};  // y 8, 4x1, 0x0805, x 127
      std::copy(std::begin(bytes), std::end(bytes), rom.begin() + f1);
      break;
    }
    case MappingFormat::kSonic2: {
      const uint8_t bytes[] = {0,    2,    0xF0, 0x05, 0x20, 0x10, 0x20, 0x08, 0xFF,
                               0xF8, 0x08, 0x0C, 0x08, 0x05, 0x08, 0x02, 0x00, 0x7F};
      std::copy(std::begin(bytes), std::end(bytes), rom.begin() + f1);
      break;
    }
    case MappingFormat::kSonic3K: {
      const uint8_t bytes[] = {0,    2,    0xF0, 0x05, 0x20, 0x10, 0xFF,
                               0xF8, 0x08, 0x0C, 0x08, 0x05, 0x00, 0x7F};
      std::copy(std::begin(bytes), std::end(bytes), rom.begin() + f1);
      break;
    }
  }
  return rom;
}

TEST(SpriteMappings, ReadsAFramesPiecesInEachFormat) {
  const std::vector<MappingPiece> expected = {{-8, -16, 2, 2, 0x2010}, {127, 8, 4, 1, 0x0805}};
  for (const MappingFormat format :
       {MappingFormat::kSonic1, MappingFormat::kSonic2, MappingFormat::kSonic3K}) {
    const std::vector<uint8_t> rom = TwoFrames(format);
    std::vector<MappingPiece> pieces;
    EXPECT_TRUE(ReadMappingFrame(rom, format, 0x100, 1, pieces)) << int(format);
    EXPECT_EQ(pieces, expected) << int(format);
    EXPECT_TRUE(ReadMappingFrame(rom, format, 0x100, 0, pieces)) << int(format);
    EXPECT_TRUE(pieces.empty()) << int(format);
    // The box: x from -8 to 127 + 32, y from -16 to 8 + 8.
    EXPECT_EQ(MappingFrameBox(expected), (MappingBox{-8, -16, 159, 16}));
  }
}

TEST(SpriteMappings, AFrameOutsideTheImageOrTooLargeIsNotRead) {
  std::vector<MappingPiece> pieces{{}};
  std::vector<uint8_t> rom = TwoFrames(MappingFormat::kSonic2);
  // The offset table's entry past the end.
  EXPECT_FALSE(ReadMappingFrame(rom, MappingFormat::kSonic2, 0x1FF, 0, pieces));
  EXPECT_TRUE(pieces.empty());
  EXPECT_FALSE(ReadMappingFrame(rom, MappingFormat::kSonic2, 0x100, 0x80, pieces));
  // The frame's offset leads past the end.
  rom[0x100 + 2] = 0x10;
  EXPECT_FALSE(ReadMappingFrame(rom, MappingFormat::kSonic2, 0x100, 1, pieces));
  // The pieces run past the end.
  rom = TwoFrames(MappingFormat::kSonic2);
  rom[0x106 + 1] = 32;  // 32 pieces of 8 bytes from 0x108 pass 0x200
  EXPECT_FALSE(ReadMappingFrame(rom, MappingFormat::kSonic2, 0x100, 1, pieces));
  // More pieces than the hardware's 80 sprites, though the bytes are there.
  std::vector<uint8_t> big(0x1000, 0);
  big[1] = 2;
  big[3] = 81;
  EXPECT_FALSE(ReadMappingFrame(big, MappingFormat::kSonic2, 0, 0, pieces));
  big[3] = 80;
  EXPECT_TRUE(ReadMappingFrame(big, MappingFormat::kSonic2, 0, 0, pieces));
  EXPECT_EQ(pieces.size(), 80u);
}

}  // namespace
}  // namespace tesselor
