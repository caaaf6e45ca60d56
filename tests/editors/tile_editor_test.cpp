#include "editors/tile_editor.h"

#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace tesselor::testing {
namespace {

struct TileEditorTest : ::testing::Test, EditorFixture {
  TileEditorTest() {
    // Swatch i is an 8x8 square of colour i, as the panel picture holds it.
    for (int i = 0; i < kSwatchCount; ++i) {
      InitSpriteImage(graphics->swatchImages[i], 8, 8);
      graphics->swatchImages[i].frame.assign(64, static_cast<uint8_t>(i));
    }
    InitSpriteImage(graphics->smallFrameImage, 10, 10);
    graphics->smallFrameImage.frame.assign(100, 0);
    for (int i = 0; i < 10; ++i) graphics->smallFrameImage.frame[i] = 200;  // top edge only
  }
};

TEST_F(TileEditorTest, PatternIsShownInTheCurrentColoursLine) {
  FillWithNoise(*s.level, 12);
  tile.selectedPattern = 77;
  tile.currentColour = 0x2B;
  // The block using the pattern has another line: it does not matter here.
  s.level->Block(0, 0) = BlockCell{77, 0, 1, 0};
  MouseAt(600, 10);
  TileFrame();
  auto pixel = [&](int c, int r) { return s.level->patternPixels[77 * 64 + 8 * r + c] + 32; };
  EXPECT_EQ(ExpectIndices(
                s, 1, 397, 9, 405, [&](int x, int y) { return pixel(x - 1, y - 397); }, 0),
            0);
  // Magnified: the swatch of each pixel's colour, one 8x8 square per pixel on a 9-pixel grid.
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) {
      EXPECT_EQ(s.IndexAt(1 + 9 * c + 4, 408 + 9 * r + 4), pixel(c, r)) << c << "," << r;
    }
  }
}

TEST_F(TileEditorTest, ReferenceImageFrameAndColourCursor) {
  for (int i = 0; i < kSheetPixels; ++i)
    graphics->sheetBuffer.pixels[i] = static_cast<uint8_t>(i % 7);
  tile.currentColour = 0x13;
  MouseAt(600, 10);
  TileFrame();
  EXPECT_EQ(s.IndexAt(1, 40), 0);  // drawn opaque, index 0 too
  EXPECT_EQ(s.IndexAt(1 + 5, 40 + 2), (2 * 320 + 5) % 7);
  EXPECT_EQ(s.IndexAt(320, 239), (199 * 320 + 319) % 7);
  for (auto [x, y] : {std::pair{0, 39}, {322, 39}, {0, 241}, {322, 241}, {160, 39}, {0, 140}}) {
    EXPECT_EQ(s.IndexAt(x, y), 255) << x << "," << y;
  }
  // The cursor's top edge at (9 * 3, 298 + 9).
  EXPECT_EQ(s.IndexAt(27, 307), 200);
  EXPECT_EQ(s.IndexAt(36, 307), 200);
}

}  // namespace
}  // namespace tesselor::testing
