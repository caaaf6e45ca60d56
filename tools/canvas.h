// An indexed 320x200 picture being drawn, the size of every sheet the editor reads.
#pragma once

#include <cstdint>
#include <vector>

#include "render/pcx_image.h"

namespace tesselor::tools {

struct Canvas {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(kSheetPixels, 0);

  // True when the w x h rectangle at (x, y) lies inside the picture (and is not empty).
  static bool Contains(int x, int y, int w, int h) {
    return w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= kSheetWidth && y + h <= kSheetHeight;
  }
  uint8_t At(int x, int y) const { return pixels[y * kSheetWidth + x]; }
  void Set(int x, int y, uint8_t index) { pixels[y * kSheetWidth + x] = index; }

  // Callers check Contains() first.
  void Fill(int x, int y, int w, int h, uint8_t index) {
    for (int row = y; row < y + h; ++row) {
      for (int column = x; column < x + w; ++column) Set(column, row, index);
    }
  }
  // A one-pixel outline; the inside is left as it is.
  void Frame(int x, int y, int w, int h, uint8_t index) {
    Fill(x, y, w, 1, index);
    Fill(x, y + h - 1, w, 1, index);
    Fill(x, y, 1, h, index);
    Fill(x + w - 1, y, 1, h, index);
  }
};

}  // namespace tesselor::tools
