// A PNG reader of the tests' own, apart from the writer under test: the signature, every chunk's
// CRC, the header, and the image data inflated by zlib. Only 8-bit RGB without interlacing and
// with filter type 0 on every row is taken, which is what the program writes; anything else
// fails the test.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tesselor::testing {

struct DecodedPng {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgb;  // three bytes a pixel, row after row
};

inline uint32_t BigEndian32(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 |
         bytes[at + 3];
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
      EXPECT_EQ(std::vector<uint8_t>(data + 8, data + 13), (std::vector<uint8_t>{8, 2, 0, 0, 0}));
    } else if (type == "IDAT") {
      packed.insert(packed.end(), data, data + length);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + length;
  }
  EXPECT_TRUE(ended);
  const size_t row = size_t{png.width} * 3 + 1;
  std::vector<uint8_t> raw(row * png.height);
  uLongf rawSize = raw.size();
  EXPECT_EQ(uncompress(raw.data(), &rawSize, packed.data(), packed.size()), Z_OK);
  EXPECT_EQ(rawSize, raw.size());
  for (uint32_t y = 0; y < png.height; ++y) {
    EXPECT_EQ(raw[y * row], 0) << "filter of row " << y;
    png.rgb.insert(png.rgb.end(), raw.begin() + y * row + 1, raw.begin() + (y + 1) * row);
  }
  return png;
}

}  // namespace tesselor::testing
