// The pixel value of every palette index in the display's format, kept for the drawing loops so
// that a pattern pixel costs one table look-up instead of a writer call. The table is rebuilt
// whenever the palette or the format differs from the ones it was made from, so it always
// gives what the format's writer would store.
#pragma once

#include <array>
#include <cstdint>

#include "common/screen_palette.h"

namespace tesselor {

struct PixelValueTable {
  bool valid = false;
  uint8_t format = 0;
  ScreenPalette source{};
  std::array<uint32_t, 256> values{};
};

const std::array<uint32_t, 256>& CurrentPixelValues(PixelValueTable& table,
                                                    const ScreenPalette& palette, uint8_t format);

}  // namespace tesselor
