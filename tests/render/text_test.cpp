#include "render/text.h"

#include <gtest/gtest.h>

#include "render_scene.h"

namespace tesselor::testing {
namespace {

constexpr int kBackground = 250;

// A font sheet whose glyph for code k has colour k mod 64 + 1 on the pixels where
// (row + column + k) is even and no ink elsewhere, with grid lines of colour 60 between cells.
PcxImage FontSheet() {
  PcxImage sheet;
  for (int i = 0; i < kSheetPixels; ++i) sheet.pixels[i] = 60;
  for (int g = 0; g < kGlyphCount; ++g) {
    const int code = kFirstGlyphCode + g;
    const int left = 1 + 9 * (g % 34);
    const int top = 1 + 9 * (g / 34);
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c)
        sheet.pixels[(top + r) * kSheetWidth + left + c] =
            (r + c + code) % 2 == 0 ? static_cast<uint8_t>(code % 64 + 1) : 0;
  }
  return sheet;
}

int GlyphPixel(int code, int c, int r) {
  return (r + c + code) % 2 == 0 ? code % 64 + 1 : 0;
}

class TextTest : public ::testing::TestWithParam<int> {
 protected:
  TextTest() : s(GetParam()) {
    CutFontImages(FontSheet(), font);
    s.Clear(kBackground);
  }
  Scene s;
  FontImages font;
};

TEST(CutFontImages, CutsThreeRowsOf34AndLeavesTheLastFiveEmpty) {
  FontImages font;
  CutFontImages(FontSheet(), font);
  for (int g = 0; g < kGlyphCount; ++g) {
    ASSERT_EQ(font[g].frame.size(), 64u);
    EXPECT_EQ(font[g].frame[0], GlyphPixel(32 + g, 0, 0)) << g;
    EXPECT_EQ(font[g].frame[63], GlyphPixel(32 + g, 7, 7)) << g;
  }
  for (int g = kGlyphCount; g < kFontImageCount; ++g) EXPECT_TRUE(font[g].frame.empty());
}

TEST_P(TextTest, CharactersAdvanceEightPixels) {
  DrawText(s.display, s.palette, font, "AB", 0, 16);
  ExpectIndices(
      s, 0, 12, 24, 28,
      [](int x, int y) {
        if (y < 16 || y >= 24 || x >= 16) return -1;
        const int v = GlyphPixel(x < 8 ? 65 : 66, x % 8, y - 16);
        return v == 0 ? -1 : v;
      },
      kBackground);
}

TEST_P(TextTest, OpaqueTextFillsItsCellsAndUnknownCodesLeaveAGap) {
  // Code 31 and code 200 draw nothing but still take their cell.
  DrawTextOpaque(s.display, s.palette, font,
                 "\x1f"
                 "a \xc8Z",
                 100, 0);
  ExpectIndices(
      s, 96, 0, 150, 12,
      [](int x, int y) {
        const int cell = (x - 100) / 8;
        if (x < 100 || y >= 8 || cell == 0 || cell == 3 || cell > 4) return -1;
        const int code = cell == 1 ? 'a' : cell == 2 ? ' ' : 'Z';
        return GlyphPixel(code, (x - 100) % 8, y);
      },
      kBackground);
}

TEST_P(TextTest, TextEndsAtAZeroCharacter) {
  DrawTextOpaque(s.display, s.palette, font, std::string_view("A\0B", 3), 0, 0);
  EXPECT_EQ(s.IndexAt(8, 0), kBackground);
  EXPECT_EQ(s.IndexAt(0, 0), GlyphPixel('A', 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Formats, TextTest, ::testing::ValuesIn(kAllFormats));

}  // namespace
}  // namespace tesselor::testing
