// Reading and writing entries of the screen palette.
#pragma once

#include <array>
#include <cstdint>

#include "common/screen_palette.h"

namespace tesselor {

using Rgb = std::array<uint8_t, 3>;  // red, green, blue

// The editor's interface colours, entries 192-255, as start-up found them.
constexpr int kInterfaceColourFirst = 192;
constexpr int kInterfaceColourCount = 64;
using InterfaceColours = std::array<Rgb, kInterfaceColourCount>;

// `index` is taken modulo 256 by all three.
void SetPaletteEntry(ScreenPalette& palette, int32_t index, const Rgb& rgb);
// Stores each component times 4: PCX palettes are kept in 6-bit components.
void SetPaletteEntryScaled(ScreenPalette& palette, int32_t index, const Rgb& rgb);
Rgb GetPaletteEntry(const ScreenPalette& palette, int32_t index);

// Reads entries 192-255 of `palette`, and puts them back.
InterfaceColours SaveInterfaceColours(const ScreenPalette& palette);
void RestoreEditorColours(ScreenPalette& palette, const InterfaceColours& saved);

}  // namespace tesselor
