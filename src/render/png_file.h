// Writing pictures as PNG files, deflated by zlib: a picture of at most 256 colours as palette
// indices of 1, 2, 4 or 8 bits, any other as 8-bit RGB, each row with the filter that suits it.
// The file is written through a temporary file, so a failed write leaves the old one alone.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/screen_palette.h"

namespace tesselor {

// A picture of width x height pixels, three bytes (red, green, blue) a pixel, row after row.
struct RgbImage {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> pixels;
};

// The PNG file of `image`; empty when the picture has no pixels or its rows are too long.
std::vector<uint8_t> EncodePng(const RgbImage& image);

// `indices` (width x height palette indices) looked up in `palette`.
RgbImage IndexedToRgb(std::span<const uint8_t> indices, uint32_t width, uint32_t height,
                      const ScreenPalette& palette);

WriteOutcome WritePng(const std::string& path, const RgbImage& image, BackupLog* backups = nullptr);

}  // namespace tesselor
