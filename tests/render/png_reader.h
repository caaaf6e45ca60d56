// A PNG reader of the tests' own, apart from the writer under test: the signature, every chunk's
// CRC, the header, the palette, and the image data inflated by zlib and unfiltered. It takes
// what the program writes, 8-bit RGB and palette indices of 1, 2, 4 or 8 bits, without
// interlacing, with any of the five row filters; anything else fails the test.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace tesselor::testing {

struct DecodedPng {
  uint32_t width = 0;
  uint32_t height = 0;
  uint8_t bitDepth = 0;
  uint8_t colourType = 0;        // 2 RGB, 3 palette
  std::vector<uint8_t> palette;  // three bytes a colour
  std::vector<uint8_t> filters;  // each row's filter type
  std::vector<uint8_t> rgb;      // three bytes a pixel, row after row
};

inline uint32_t BigEndian32(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 |
         bytes[at + 3];
}

// The Paeth predictor as the PNG format defines it, written out step by step.
inline int PaethPredictor(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  if (pb <= pc) return b;
  return c;
}

// Undoes the row's filter in place; `previous` is the unfiltered row above (zeros at the top).
inline void Unfilter(uint8_t filter, std::vector<uint8_t>& row,
                     const std::vector<uint8_t>& previous, size_t bpp) {
  for (size_t i = 0; i < row.size(); ++i) {
    const int a = i >= bpp ? row[i - bpp] : 0;
    const int b = previous[i];
    const int c = i >= bpp ? previous[i - bpp] : 0;
    int add = 0;
    switch (filter) {
      case 0:
        add = 0;
        break;
      case 1:
        add = a;
        break;
      case 2:
        add = b;
        break;
      case 3:
        add = (a + b) >> 1;
        break;
      case 4:
        add = PaethPredictor(a, b, c);
        break;
      default:
        ADD_FAILURE() << "filter type " << int{filter};
        return;
    }
    row[i] = static_cast<uint8_t>(row[i] + add);
  }
}

inline DecodedPng DecodePng(const std::vector<uint8_t>& file) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  DecodedPng png;
  EXPECT_GE(file.size(), 8u);
  if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin())) {
    ADD_FAILURE() << "no PNG signature";
    return {};
  }
  std::vector<uint8_t> packed;
  bool ended = false;
  for (size_t at = 8; at + 12 <= file.size() && !ended;) {
    const uint32_t length = BigEndian32(file, at);
    const std::string type(file.begin() + at + 4, file.begin() + at + 8);
    if (at + 12 + length > file.size()) {
      ADD_FAILURE() << type << " runs past the end";
      return {};
    }
    const uint32_t crc = BigEndian32(file, at + 8 + length);
    EXPECT_EQ(crc, crc32(0, file.data() + at + 4, length + 4)) << type;
    const auto data = file.begin() + at + 8;
    if (type == "IHDR") {
      png.width = BigEndian32(file, at + 8);
      png.height = BigEndian32(file, at + 12);
      png.bitDepth = data[8];
      png.colourType = data[9];
      EXPECT_EQ(std::vector<uint8_t>(data + 10, data + 13), (std::vector<uint8_t>{0, 0, 0}));
    } else if (type == "PLTE") {
      EXPECT_EQ(length % 3, 0u);
      png.palette.assign(data, data + length);
    } else if (type == "IDAT") {
      packed.insert(packed.end(), data, data + length);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + length;
  }
  EXPECT_TRUE(ended);
  const bool indexed = png.colourType == 3;
  if (indexed) {
    EXPECT_TRUE(png.bitDepth == 1 || png.bitDepth == 2 || png.bitDepth == 4 || png.bitDepth == 8);
    EXPECT_FALSE(png.palette.empty());
  } else {
    EXPECT_EQ(png.colourType, 2);
    EXPECT_EQ(png.bitDepth, 8);
  }
  if (::testing::Test::HasFailure()) return png;
  const size_t bitsPerPixel = indexed ? png.bitDepth : 24;
  const size_t rowBytes = (size_t{png.width} * bitsPerPixel + 7) / 8;
  const size_t bpp = indexed ? 1 : 3;
  std::vector<uint8_t> raw((rowBytes + 1) * png.height);
  uLongf rawSize = raw.size();
  EXPECT_EQ(uncompress(raw.data(), &rawSize, packed.data(), packed.size()), Z_OK);
  EXPECT_EQ(rawSize, raw.size());
  std::vector<uint8_t> previous(rowBytes, 0), row(rowBytes);
  for (uint32_t y = 0; y < png.height; ++y) {
    const uint8_t* from = raw.data() + y * (rowBytes + 1);
    png.filters.push_back(from[0]);
    row.assign(from + 1, from + 1 + rowBytes);
    Unfilter(from[0], row, previous, bpp);
    for (uint32_t x = 0; x < png.width; ++x) {
      if (!indexed) {
        png.rgb.insert(png.rgb.end(), row.begin() + x * 3, row.begin() + x * 3 + 3);
        continue;
      }
      const size_t bit = size_t{x} * png.bitDepth;
      const unsigned index =
          row[bit / 8] >> (8 - png.bitDepth - bit % 8) & ((1u << png.bitDepth) - 1);
      if (index * 3 + 3 > png.palette.size()) {
        ADD_FAILURE() << "index " << index << " past the palette";
        return png;
      }
      png.rgb.insert(png.rgb.end(), png.palette.begin() + index * 3,
                     png.palette.begin() + index * 3 + 3);
    }
    previous = row;
  }
  return png;
}

}  // namespace tesselor::testing
