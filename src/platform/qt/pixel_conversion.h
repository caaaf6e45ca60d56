// Turning a back surface of any display format into the 0xFFRRGGBB pixels that are painted on
// the screen. The 8-bit format is looked up in the palette as it stands when presenting.
#pragma once

#include <array>
#include <cstdint>

#include "common/screen_palette.h"

namespace tesselor::platform::qt {

// A palette as ready-made 0xFFRRGGBB values, one per index.
using PaletteLookup = std::array<uint32_t, 256>;

PaletteLookup BuildPaletteLookup(const ScreenPalette& palette);

// Converts width x height pixels of format `code` (8, 15, 16, 24, 32, 33) from `source`
// (`sourcePitch` bytes per row) into `target` (`targetPitch` bytes per row). 15- and 16-bit
// components are widened by repeating their top bits, so full intensity stays 255.
void ConvertToRgb32(int code, const uint8_t* source, int32_t sourcePitch, int32_t width,
                    int32_t height, const PaletteLookup& palette, uint8_t* target,
                    int32_t targetPitch);

}  // namespace tesselor::platform::qt
