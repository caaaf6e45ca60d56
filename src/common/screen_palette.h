// The 256 colours every drawn palette index is looked up in. Entries 0-63 are the level's four
// palette lines (16 x line + colour), 192-255 the editor's interface colours.
#pragma once

#include <array>
#include <cstdint>

namespace tesselor {

struct PaletteEntry {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t spare = 0;
  friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

using ScreenPalette = std::array<PaletteEntry, 256>;

}  // namespace tesselor
