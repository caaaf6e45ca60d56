#include "render/plane_extent.h"

#include <gtest/gtest.h>

#include <memory>

#include "render_scene.h"

namespace tesselor::testing {
namespace {

// Chunk `position` made of block `block` only, whose four quarters show pattern `pattern` with
// the given priority and palette line.
void ChunkOfOnePattern(LevelBuffers& level, int position, int block, int pattern, uint8_t priority,
                       uint8_t line) {
  for (int q = 0; q < kCellsPerBlock; ++q) {
    level.Block(block, q) = BlockCell{};
    level.Block(block, q).pattern = static_cast<uint16_t>(pattern);
    level.Block(block, q).priority = priority;
    level.Block(block, q).paletteLine = line;
  }
  for (int cell = 0; cell < kMaxCellsPerChunk; ++cell) {
    level.Chunk(position, cell) = ChunkCell{};
    level.Chunk(position, cell).block = static_cast<uint16_t>(block);
  }
}

class PlaneExtentTest : public ::testing::Test {
 protected:
  PlaneExtentTest() : level(new LevelBuffers()) {
    FillWithNoise(*level, 11);
    // Pattern 0 is all colour 0; pattern 1 all colour 0 but one pixel of colour 15.
    for (int p = 0; p < kPixelsPerPattern; ++p) {
      level->PatternPixel(0, p) = 0;
      level->PatternPixel(1, p) = 0;
    }
    level->PatternPixel(1, 63) = 15;
  }
  std::unique_ptr<LevelBuffers> level;
};

// Which cells draw only the backdrop: colour 0 of any line, at any priority, is backdrop; one
// pixel of another colour is not, whatever its priority.
TEST_F(PlaneExtentTest, CellsThatDrawOnlyTheBackdrop) {
  ChunkOfOnePattern(*level, 0, 1, 0, 1, 3);  // colour 0 of line 3, high priority
  ChunkOfOnePattern(*level, 4, 2, 1, 1, 0);  // one pixel of colour 15, high priority
  ChunkOfOnePattern(*level, 5, 3, 1, 0, 2);  // the same, low priority, line 2
  struct Case {
    uint16_t chunkSize;
    uint8_t cell;
    bool blank;
  };
  const Case cases[] = {
      {128, 0, true},  {128, 4, false},    {128, 5, false}, {128, 7, false},  // 7: noise
      {256, 0, true},  {256, 0x80, true},                                     // the empty cell
      {256, 1, true},  {256, 0x81, true},                                     // chunk 0 stored
      {256, 5, false}, {256, 0x86, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CellDrawsOnlyBackdrop(*level, c.cell, c.chunkSize), c.blank)
        << "cell " << int{c.cell} << " of " << c.chunkSize << "-pixel chunks";
  }
}

// The extent ends at the last row and column that draw more than the backdrop, wherever the
// cells after them are not 0; where chunk 0 has art, the whole stored plane.
TEST_F(PlaneExtentTest, ExtentEndsAtTheLastCellWithArt) {
  ChunkOfOnePattern(*level, 0, 1, 0, 0, 0);
  ChunkOfOnePattern(*level, 9, 2, 0, 1, 1);  // another chunk without art
  // Art at (0, 0) and (3, 1); chunk 9 at (5, 3); chunk 0 elsewhere, in a 7 x 5 plane.
  SetPlane(*level, 0, 7, 5, [](int c, int r) {
    if ((c == 0 && r == 0) || (c == 3 && r == 1)) return uint8_t{7};
    return uint8_t(c == 5 && r == 3 ? 9 : 0);
  });
  LayerExtent extent = MeasureDrawnPlane(*level, 0, 128);
  EXPECT_EQ(extent.width, 4u * 128);
  EXPECT_EQ(extent.height, 2u * 128);

  ChunkOfOnePattern(*level, 0, 1, 1, 0, 0);  // chunk 0 now has one pixel of colour 15
  extent = MeasureDrawnPlane(*level, 0, 128);
  EXPECT_EQ(extent.width, 7u * 128);
  EXPECT_EQ(extent.height, 5u * 128);

  // 256-pixel chunks: 0x80 and 0 are empty; 0x8A is stored chunk 9, without art.
  SetPlane(*level, 1, 4, 3, [](int c, int r) {
    if (c == 1 && r == 0) return uint8_t{0x86};
    return uint8_t(c == 3 && r == 2 ? 0x8A : (c + r) % 2 == 0 ? 0 : 0x80);
  });
  extent = MeasureDrawnPlane(*level, 1, 256);
  EXPECT_EQ(extent.width, 2u * 256);
  EXPECT_EQ(extent.height, 1u * 256);
}

TEST_F(PlaneExtentTest, PlaneOfBackdropOnlyHasNoExtent) {
  ChunkOfOnePattern(*level, 0, 1, 0, 0, 2);
  SetPlane(*level, 0, 5, 4, [](int, int) { return uint8_t{0}; });
  const LayerExtent extent = MeasureDrawnPlane(*level, 0, 128);
  EXPECT_EQ(extent.width, 0u);
  EXPECT_EQ(extent.height, 0u);
}

}  // namespace
}  // namespace tesselor::testing
