// Text in the small 8x8 font: the status lines and every number the editors show.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/screen_palette.h"
#include "display/display_state.h"
#include "render/pcx_image.h"
#include "render/sprite_image.h"

namespace tesselor {

constexpr int kFontImageCount = 107;  // 102 glyphs and five slots never cut
constexpr int kGlyphCount = 102;
constexpr int kFirstGlyphCode = 32;  // glyph i shows character code 32 + i
using FontImages = std::array<SpriteImage, kFontImageCount>;

// Cuts the glyphs from a font sheet: three rows of 34 cells of 8x8 with one-pixel lines between
// them, codes 32-65, 66-99 and 100-133.
void CutFontImages(const PcxImage& sheet, FontImages& font);

// Draws `text` (up to its end or a zero character) with character i at (x + 8i, y); codes
// outside 32-133 leave their cell empty. Index 0 of the glyphs is transparent; the opaque form
// fills every cell it draws.
void DrawText(const DisplayState& display, const ScreenPalette& palette, const FontImages& font,
              std::string_view text, int32_t x, int32_t y);
// Status text: `text` over a dark translucent backing one pixel wider than its cells all round,
// so it stays readable over busy art.
void DrawStatusText(const DisplayState& display, const ScreenPalette& palette,
                    const FontImages& font, std::string_view text, int32_t x, int32_t y);
void DrawTextOpaque(const DisplayState& display, const ScreenPalette& palette,
                    const FontImages& font, std::string_view text, int32_t x, int32_t y);

}  // namespace tesselor
