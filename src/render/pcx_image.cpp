// ZSoft PCX, 8 bits per pixel, one plane, 256-colour palette at the end of the file.
//
// Layout: a 128-byte header, the run-length encoded pixels row after row, the marker byte 12,
// then 256 red, green, blue triples (8 bits each). In the pixel stream a byte of 192 or more is
// a run: its value minus 192 is a repeat count (0-63) and the next byte is the pixel; a byte
// below 192 is one pixel.
//
// Reading: the pictures are always 320x200 with 320 bytes per line, so the header's size fields
// are not consulted; the pixel stream is decoded flat into 64,000 pixels, and the palette is
// the last 768 bytes of the file whatever precedes them, each component divided by 4 (the VGA's
// 6-bit values).
//
// Writing: runs of 2-63 equal pixels that never cross a row's end; single pixels of 192 or
// more are written as a run of one so they are not taken for a count.
#include "render/pcx_image.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "common/bytes.h"
#include "common/atomic_file.h"

namespace tesselor {
namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kPaletteSize = 768;
constexpr uint8_t kRunFlag = 192;         // bytes from here up are run counts
constexpr uint32_t kLongestRun = 63;      // the largest count a run byte holds
constexpr uint8_t kPaletteMarker = 12;    // precedes the 256-colour palette
constexpr uint16_t kResolution = 144;     // dots per inch written into the header
constexpr uint32_t kLargestSide = 65535;  // the header keeps sizes in 16 bits

// Decodes the run-length stream into exactly kSheetPixels pixels. Pixels the stream does not
// reach (a file cut short) become 0; a count byte without its value byte stores nothing.
void DecodePixels(std::span<const uint8_t> stream, uint8_t* pixels) {
  std::size_t in = 0;
  std::size_t out = 0;
  while (out < kSheetPixels && in < stream.size()) {
    uint8_t byte = stream[in++];
    if (byte < kRunFlag) {
      pixels[out++] = byte;
      continue;
    }
    if (in >= stream.size()) break;
    uint8_t value = stream[in++];
    std::size_t count = std::min<std::size_t>(byte - kRunFlag, kSheetPixels - out);
    std::fill_n(pixels + out, count, value);
    out += count;
  }
  std::fill(pixels + out, pixels + kSheetPixels, uint8_t{0});
}

std::array<uint8_t, kHeaderSize> MakeHeader(uint32_t width, uint32_t height) {
  std::array<uint8_t, kHeaderSize> header{};
  header[0] = 10;  // ZSoft
  header[1] = 5;   // version 3.0 and later: 256-colour palette at the end
  header[2] = 1;   // run-length encoded
  header[3] = 8;   // bits per pixel
  // x min and y min stay 0; a 0x0 image stores 65535 as its maxima.
  Write16LE(&header[8], static_cast<uint16_t>(width - 1));
  Write16LE(&header[10], static_cast<uint16_t>(height - 1));
  Write16LE(&header[12], kResolution);
  Write16LE(&header[14], kResolution);
  header[65] = 1;  // one colour plane
  Write16LE(&header[66], static_cast<uint16_t>(width));
  Write16LE(&header[68], 1);  // colour palette
  return header;
}

// Appends the runs of one row.
void EncodeRow(const uint8_t* row, uint32_t width, std::vector<uint8_t>& out) {
  uint32_t column = 0;
  while (column < width) {
    uint8_t value = row[column];
    uint32_t count = 1;
    while (count < kLongestRun && column + count < width && row[column + count] == value) {
      ++count;
    }
    if (count >= 2 || value >= kRunFlag) {
      out.push_back(static_cast<uint8_t>(kRunFlag + count));
    }
    out.push_back(value);
    column += count;
  }
}

}  // namespace

bool DecodePcx(std::span<const uint8_t> bytes, PcxImage& image) {
  if (bytes.size() < kHeaderSize + kPaletteSize) return false;
  std::copy_n(bytes.begin(), kHeaderSize, image.header.begin());
  if (image.pixels.size() < kSheetPixels + 1) image.pixels.resize(kSheetPixels + 1);
  // The pixel stream never reaches into the palette, even when the file is short.
  std::size_t paletteStart = bytes.size() - kPaletteSize;
  DecodePixels(bytes.subspan(kHeaderSize, paletteStart - kHeaderSize), image.pixels.data());
  for (std::size_t i = 0; i < image.palette.size(); ++i) {
    for (std::size_t component = 0; component < 3; ++component) {
      image.palette[i][component] = bytes[paletteStart + 3 * i + component] / 4;
    }
  }
  return true;
}

int ReadPcx(const std::string& path, PcxImage& image, bool takePalette,
            ScreenPalette& screenPalette) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;
  std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  if (in.bad() || !DecodePcx(bytes, image)) return 0;
  if (takePalette) {
    for (std::size_t i = 0; i < screenPalette.size(); ++i) {
      screenPalette[i].red = static_cast<uint8_t>(image.palette[i][0] * 4);
      screenPalette[i].green = static_cast<uint8_t>(image.palette[i][1] * 4);
      screenPalette[i].blue = static_cast<uint8_t>(image.palette[i][2] * 4);
    }
  }
  return 1;
}

std::vector<uint8_t> EncodePcx(std::span<const uint8_t> pixels, uint32_t width, uint32_t height,
                               const ScreenPalette& palette) {
  if (width > kLargestSide || height > kLargestSide) return {};
  uint64_t count = uint64_t{width} * height;
  if (pixels.size() < count) return {};
  std::array<uint8_t, kHeaderSize> header = MakeHeader(width, height);
  std::vector<uint8_t> out(header.begin(), header.end());
  out.reserve(kHeaderSize + count / 2 + 1 + kPaletteSize);
  for (uint32_t row = 0; row < height; ++row) {
    EncodeRow(pixels.data() + uint64_t{row} * width, width, out);
  }
  out.push_back(kPaletteMarker);
  for (const PaletteEntry& entry : palette) {
    out.push_back(entry.red);
    out.push_back(entry.green);
    out.push_back(entry.blue);
  }
  return out;
}

bool WritePcx(const std::string& path, std::span<const uint8_t> pixels, uint32_t width,
              uint32_t height, const ScreenPalette& palette) {
  std::vector<uint8_t> bytes = EncodePcx(pixels, width, height, palette);
  if (bytes.empty()) return false;
  return WriteFileAtomically(path, bytes).ok;
}

}  // namespace tesselor
