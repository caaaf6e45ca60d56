// ZSoft PCX pictures, 8 bits per pixel with a 256-colour palette at the end of the file.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/screen_palette.h"

namespace tesselor {

constexpr int kSheetWidth = 320;
constexpr int kSheetHeight = 200;
constexpr int kSheetPixels = kSheetWidth * kSheetHeight;

// A 320x200 picture: the editor's own pictures, the font, the sprite sheets and the tile
// editor's reference image are all read into one shared instance (`sheetBuffer`).
struct PcxImage {
  std::array<uint8_t, 128> header{};                  // the file's first 128 bytes, kept unchanged
  std::array<std::array<uint8_t, 3>, 256> palette{};  // red, green, blue, each divided by 4
  std::vector<uint8_t> pixels = std::vector<uint8_t>(kSheetPixels + 1);  // rows of 320
};

// Decodes a 320x200 picture from a file's bytes into `image`. False (the image unchanged) when
// the bytes are too short to hold a header and a palette. The pixels are decoded from the bytes
// between the header and the palette (the last 768 bytes); when those run out early the pixels
// not reached become 0, and a run byte without its value byte stores nothing.
bool DecodePcx(std::span<const uint8_t> bytes, PcxImage& image);

// Reads a 320x200 picture file. Returns 1, or 0 when the file cannot be opened or read or is
// too short for DecodePcx (the image and palette are then unchanged). With `takePalette` every
// screen palette entry becomes the picture's entry times 4.
int ReadPcx(const std::string& path, PcxImage& image, bool takePalette,
            ScreenPalette& screenPalette);

// The bytes of a width x height picture of `pixels` (rows of `width`) with `palette` as it is.
// Empty when `pixels` holds fewer than width * height bytes or a side exceeds 65,535 (the header
// keeps sizes in 16 bits).
std::vector<uint8_t> EncodePcx(std::span<const uint8_t> pixels, uint32_t width, uint32_t height,
                               const ScreenPalette& palette);

// Writes EncodePcx's bytes to `path`, replacing the file only once they are all written.
// False when the file cannot be written or EncodePcx gives no bytes.
bool WritePcx(const std::string& path, std::span<const uint8_t> pixels, uint32_t width,
              uint32_t height, const ScreenPalette& palette);

}  // namespace tesselor
