// The small 8x8 font, read from a text file:
//   ink NAME       colour of the glyphs' pixels
//   shadow NAME    colour of a one-pixel shadow below and right of the ink ("none" for none)
//   grid NAME      colour of the lines between the cells of the sheet
//   glyph CODE [LABEL]
//   followed by 8 rows of 8 characters, '#' ink and '.' empty,
// one glyph for every character code 32-133. The sheet holds glyph k (code 32 + k) in the cell
// at (1 + 9 * column, 1 + 9 * row) with column k mod 34 and row k div 34, cells separated by
// one-pixel lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"
#include "diagnostics.h"
#include "palette_source.h"
#include "text_lines.h"

namespace tesselor::tools {

constexpr int kFirstCode = 32;
constexpr int kLastCode = 133;
constexpr int kGlyphCount = kLastCode - kFirstCode + 1;
constexpr int kGlyphSize = 8;
constexpr int kGlyphsPerRow = 34;

using GlyphRows = std::array<std::string, kGlyphSize>;

struct Font {
  std::array<GlyphRows, kGlyphCount> glyphs;
  uint8_t ink = 0;
  uint8_t shadow = 0;  // 0: no shadow
  uint8_t grid = 0;
};

bool ParseFont(const std::vector<SourceLine>& lines, const std::string& file,
               const NamedPalette& palette, Font& font, Diagnostics& diagnostics);

// The font sheet as the editor cuts it.
void DrawFontSheet(const Font& font, Canvas& canvas);

// Draws `text` (codes 32-133) at (x, y), 8 pixels per character, ink only in `colour`. False
// when a character has no glyph or the text does not fit in the picture.
bool DrawString(const Font& font, const std::string& text, int x, int y, uint8_t colour,
                Canvas& canvas);

}  // namespace tesselor::tools
