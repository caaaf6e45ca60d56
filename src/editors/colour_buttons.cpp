#include "editors/colour_buttons.h"

#include "render/screen_palette.h"

namespace tesselor {

namespace {

constexpr uint8_t kColourStep = 32;  // one step of the hardware's 3-bit components

// Open intervals: the button's area lies strictly between the bounds.
struct ColourButton {
  int component;  // 0 red, 1 green, 2 blue
  int step;       // +1 raise, -1 lower
  int32_t left, right, top, bottom;
};

constexpr ColourButton kButtons[] = {
    {0, +1, 1, 6, 334, 340},   {0, -1, 1, 6, 340, 345},   {1, +1, 45, 51, 334, 340},
    {1, -1, 45, 51, 340, 345}, {2, +1, 91, 96, 334, 340}, {2, -1, 91, 96, 340, 345},
};

}  // namespace

void PressColourButtons(TileEditorContext& c) {
  const int32_t x = c.view.mouseX;
  const int32_t y = c.view.mouseY;
  for (const ColourButton& b : kButtons) {
    if (x <= b.left || x >= b.right || y <= b.top || y >= b.bottom) continue;
    Rgb rgb = GetPaletteEntry(c.screenPalette, c.editor.currentColour);
    // Byte arithmetic wraps 224 + 32 to 0 and 0 - 32 to 224.
    rgb[b.component] = static_cast<uint8_t>(rgb[b.component] + b.step * kColourStep);
    WillChange(c.history, EditTarget::kPalette, c.editor.currentColour);
    SetPaletteEntry(c.screenPalette, c.editor.currentColour, rgb);
  }
}

}  // namespace tesselor
