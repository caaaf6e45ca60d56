// Turning palette indices into pixels of the display's format. Every format has its own writer,
// chosen once per display build; the blending writer mixes a colour into what a pixel holds.
#pragma once

#include <cstdint>

#include "common/screen_palette.h"

namespace tesselor {

// Pixel format codes of the display.
enum DesktopFormatCode : uint8_t {
  kFormat8 = 8,    // palette indices
  kFormat15 = 15,  // 5-5-5 RGB in 16 bits
  kFormat16 = 16,  // 5-6-5 RGB
  kFormat24 = 24,  // 24-bit RGB: only ever a request, never a display
  kFormat25 = 25,  // 24-bit BGR: likewise
  kFormat32 = 32,  // 32-bit, red in bits 16-23
  kFormat33 = 33,  // 32-bit, blue in bits 16-23
};

// A locked back surface as the writers see it. Row y starts at rowOffsets[y], counted in the
// format's unit (bytes for format 8, 16-bit words for 15 and 16, 32-bit words for 32 and 33).
// Writes outside width x height are ignored, so a surface that is not locked (no pixels, size
// 0) takes none.
struct PixelTarget {
  uint8_t* pixels = nullptr;
  const int32_t* rowOffsets = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  const ScreenPalette* palette = nullptr;  // the colours the indices name

  bool Contains(int32_t x, int32_t y) const {
    return static_cast<uint32_t>(x) < static_cast<uint32_t>(width) &&
           static_cast<uint32_t>(y) < static_cast<uint32_t>(height);
  }
};

using PixelWriter = void (*)(int32_t x, int32_t y, uint8_t index, const PixelTarget& target);

void WritePixel8(int32_t x, int32_t y, uint8_t index, const PixelTarget& target);
void WritePixel555(int32_t x, int32_t y, uint8_t index, const PixelTarget& target);
void WritePixel565(int32_t x, int32_t y, uint8_t index, const PixelTarget& target);
void WritePixelXRGB(int32_t x, int32_t y, uint8_t index, const PixelTarget& target);
void WritePixelXBGR(int32_t x, int32_t y, uint8_t index, const PixelTarget& target);

// Mixes the colour of `index` 50:50 into the pixel at (x, y): the translucent cursor. Format 8
// cannot blend and stores the index; an unknown format writes nothing.
void WriteBlendedPixel(int32_t x, int32_t y, uint8_t index, const PixelTarget& target,
                       uint8_t format);

// Darkens the pixel at (x, y) to a quarter of its brightness, each colour field on its own: the
// backing that keeps status text readable over busy art. Indexed surfaces have no colour to
// darken and are left alone.
void DarkenPixel(int32_t x, int32_t y, const PixelTarget& target, uint8_t format);

// The pixel value of palette entry `index` (taken modulo 256) in `format`, as the writers store
// it; 24 and 25 give the 32-bit values, any other format 0. Also the fill colour of a frame.
uint32_t PaletteToPixel(const ScreenPalette& palette, int32_t index, int32_t format);

}  // namespace tesselor
