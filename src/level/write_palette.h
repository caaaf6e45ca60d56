// Writing a level's palette back into the ROM image: every display entry 0-63 that the palette
// reader fills goes back, as a colour word, to the one ROM word it was read from (see
// FindPaletteSources), so reading and writing an unchanged palette leaves the image as it was.
// The backdrop word takes display entry 0.
#pragma once

#include <cstdint>
#include <span>

#include "common/screen_palette.h"
#include "level/cartridge_tables.h"
#include "level/write_context.h"

namespace tesselor {

inline constexpr const char* kWritingPalette = "please wait, writing palette";

// The core. Checks every word first; on a fault the image is unchanged.
WriteFault WritePaletteToRom(std::span<uint8_t> rom, const CartridgeTables& tables, uint16_t index,
                             bool secondCharacterPalette, const ScreenPalette& palette);

// `paletteIndex` kDerivedPaletteIndex: derived from zone and act, as the reader does.
void WritePalette(WriteContext& context, int zone, int act, uint16_t paletteIndex);

}  // namespace tesselor
