#include "render/text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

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

// A quarter of each colour field, taken apart and put together again field by field.
uint32_t Quartered(int format, uint32_t v) {
  auto fields = [v](std::initializer_list<std::pair<int, int>> layout) {
    uint32_t out = 0;
    for (const auto& [shift, bits] : layout) {
      const uint32_t field = (v >> shift) & ((1u << bits) - 1);
      out |= (field / 4) << shift;
    }
    return out;
  };
  switch (format) {
    case kFormat15:
      return fields({{10, 5}, {5, 5}, {0, 5}});
    case kFormat16:
      return fields({{11, 5}, {5, 6}, {0, 5}});
    case kFormat32:
    case kFormat33:
      return fields({{16, 8}, {8, 8}, {0, 8}});
    default:
      return v;  // an indexed surface has no colour to darken
  }
}

TEST_P(TextTest, StatusTextHasADarkBackingOnePixelWiderAllRound) {
  const uint32_t background = s.PixelAt(0, 0);
  DrawStatusText(s.display, s.palette, font, std::string_view("AB\0C", 4), 20, 30);
  const uint32_t dark = Quartered(GetParam(), background);
  // The backing covers x 19-36 and y 29-38: two cells and a pixel around them.
  for (int y = 26; y < 42; ++y) {
    for (int x = 16; x < 44; ++x) {
      const bool backed = x >= 19 && x <= 36 && y >= 29 && y <= 38;
      const bool inked = x >= 20 && x < 36 && y >= 30 && y < 38 &&
                         GlyphPixel(x < 28 ? 'A' : 'B', (x - 20) % 8, y - 30) != 0;
      if (inked) continue;
      EXPECT_EQ(s.PixelAt(x, y), backed ? dark : background) << x << "," << y;
    }
  }
  EXPECT_EQ(s.IndexAt(21, 30), GlyphPixel('A', 1, 0));
}

INSTANTIATE_TEST_SUITE_P(Formats, TextTest, ::testing::ValuesIn(kAllFormats));

}  // namespace
}  // namespace tesselor::testing
