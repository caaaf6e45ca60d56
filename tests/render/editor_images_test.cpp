#include <gtest/gtest.h>

#include "render/editor_graphics.h"

namespace tesselor {
namespace {

// A sheet whose pixel (x, y) is (x + 7y) mod 251.
PcxImage NumberedSheet() {
  PcxImage sheet;
  for (int y = 0; y < kSheetHeight; ++y)
    for (int x = 0; x < kSheetWidth; ++x) sheet.pixels[y * kSheetWidth + x] = (x + 7 * y) % 251;
  return sheet;
}

uint8_t SheetPixel(int x, int y) {
  return static_cast<uint8_t>((x + 7 * y) % 251);
}

// The first and last pixel of an image cut w x h from (x, y).
void ExpectCut(const SpriteImage& image, uint32_t w, uint32_t h, int x, int y) {
  ASSERT_EQ(image.width, w);
  ASSERT_EQ(image.height, h);
  ASSERT_EQ(image.frame.size(), size_t{w} * h);
  EXPECT_EQ(image.frame.front(), SheetPixel(x, y));
  EXPECT_EQ(image.frame.back(), SheetPixel(x + w - 1, y + h - 1));
}

TEST(EditorImages, PanelPartsAreCutWhereThePanelHasThem) {
  EditorGraphics graphics;
  CutPanelImages(NumberedSheet(), graphics);
  ExpectCut(graphics.panelImage, 320, 200, 0, 0);
  ExpectCut(graphics.smallFrameImage, 10, 10, 0, 116);
  ExpectCut(graphics.largeFrameImage, 18, 18, 190, 17);
  ExpectCut(graphics.markerImage, 3, 9, 186, 70);
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 16; ++c)
      ExpectCut(graphics.swatchImages[16 * r + c], 8, 8, 1 + 9 * c, 19 + 9 * r);
}

TEST(EditorImages, RingIsTheTopLeftCornerOfTheSpriteSheet) {
  EditorGraphics graphics;
  CutRingImage(NumberedSheet(), graphics);
  ExpectCut(graphics.ringImage, 16, 16, 0, 0);
}

}  // namespace
}  // namespace tesselor
