#include "render/layer_image.h"

#include <gtest/gtest.h>

#include "render_scene.h"

namespace tesselor::testing {
namespace {

class LayerImageTest : public ::testing::Test {
 protected:
  LayerImageTest() : level(new LevelBuffers()) { FillWithNoise(*level, 5); }

  // Checks every pixel of the image against the chunks of the plane.
  void ExpectPlaneImage(int plane, int size, int filter, int editorMode) {
    const int side = size / 16;
    int mismatches = 0;
    for (uint32_t y = 0; y < dump.dumpHeight; ++y) {
      for (uint32_t x = 0; x < dump.dumpWidth; ++x) {
        int cell = level->layoutPlanes[plane][(y / size) * level->layoutWidth[plane] + x / size];
        int want = -1;
        if (size == 256) cell = (cell & 0x7F) - 1;
        if (cell >= 0)
          want = ReferenceChunkPixel(*level, cell, side, filter, editorMode, x % size, y % size);
        if (want < 0) want = 0;
        if (dump.dumpBuffer[y * dump.dumpWidth + x] != want && ++mismatches < 5) {
          ADD_FAILURE() << "(" << x << ", " << y << ") is "
                        << int{dump.dumpBuffer[y * dump.dumpWidth + x]} << ", expected " << want;
        }
      }
    }
  }

  std::unique_ptr<LevelBuffers> level;
  DumpState dump;
};

TEST_F(LayerImageTest, ImageReachesTheLastRowAndRightMostColumnInUse) {
  // Plane A: used cells at (2, 0) and (4, 1); plane B: only (0, 0).
  SetPlane(*level, 0, 6, 3,
           [](int c, int r) { return uint8_t((c == 2 && r == 0) || (c == 4 && r == 1)); });
  SetPlane(*level, 1, 6, 3, [](int c, int r) { return uint8_t(c == 0 && r == 0 ? 9 : 0); });
  RenderLayerImage(*level, 0, 128, 2, kLevelEditor, dump);
  EXPECT_EQ(dump.dumpWidth, 5u * 128);
  EXPECT_EQ(dump.dumpHeight, 2u * 128);
  EXPECT_EQ(dump.dumpBuffer.size(), 5u * 128 * 2 * 128);
  // A smaller plane afterwards gives its own size.
  RenderLayerImage(*level, 1, 128, 2, kLevelEditor, dump);
  EXPECT_EQ(dump.dumpWidth, 128u);
  EXPECT_EQ(dump.dumpHeight, 128u);
  EXPECT_EQ(dump.dumpBuffer.size(), 128u * 128);
}

TEST_F(LayerImageTest, EmptyPlaneGivesAnEmptyImage) {
  SetPlane(*level, 0, 4, 4, [](int, int) { return uint8_t{0}; });
  RenderLayerImage(*level, 0, 128, 2, kLevelEditor, dump);
  EXPECT_EQ(dump.dumpWidth, 0u);
  EXPECT_EQ(dump.dumpHeight, 0u);
  EXPECT_TRUE(dump.dumpBuffer.empty());
}

// With 128-pixel chunks a 0 inside the used area still draws chunk 0.
TEST_F(LayerImageTest, Chunks128EveryPriority) {
  SetPlane(*level, 0, 4, 3, [](int c, int r) { return uint8_t(c == 3 && r == 2 ? 7 : c * 5 + r); });
  for (uint8_t filter : {0, 1, 2}) {
    RenderLayerImage(*level, 0, 128, filter, kLevelEditor, dump);
    ASSERT_EQ(dump.dumpWidth, 512u);
    ExpectPlaneImage(0, 128, filter, kLevelEditor);
  }
}

// With 256-pixel chunks 0x80 counts for the size but is empty, and colour 0 stays 0 when the
// dump is made from the object editor.
TEST_F(LayerImageTest, Chunks256EmptyCellsAndTheObjectEditorRule) {
  SetPlane(*level, 1, 3, 2,
           [](int c, int r) { return uint8_t(r == 1 && c == 2 ? 0x80 : 0x81 + c + r); });
  for (uint8_t mode : {kObjectEditor, kLevelEditor}) {
    RenderLayerImage(*level, 1, 256, 2, mode, dump);
    ASSERT_EQ(dump.dumpWidth, 768u);
    ASSERT_EQ(dump.dumpHeight, 512u);
    ExpectPlaneImage(1, 256, 2, mode);
  }
  EXPECT_EQ(dump.dumpBuffer[300 * 768 + 600], 0);
}

TEST_F(LayerImageTest, LayoutShorterThanItsSizeIsReadOnlyAsFarAsItGoes) {
  SetPlane(*level, 0, 4, 4, [](int, int) { return uint8_t{3}; });
  level->layoutPlanes[0].resize(6);
  RenderLayerImage(*level, 0, 128, 2, kLevelEditor, dump);
  EXPECT_EQ(dump.dumpWidth, 512u);
  EXPECT_EQ(dump.dumpHeight, 256u);
  EXPECT_EQ(dump.dumpBuffer[200 * 512 + 300], 0);  // cell 6 is missing
}

}  // namespace
}  // namespace tesselor::testing
