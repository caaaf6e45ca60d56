#include "platform/qt/pixel_conversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace tesselor::platform::qt {
namespace {

// The values the display's pixel writers store for a colour (R, G, B), one per format.
uint32_t Writer555(uint32_t r, uint32_t g, uint32_t b) {
  return ((r >> 3) << 10) + ((g >> 3) << 5) + (b >> 3);
}
uint32_t Writer565(uint32_t r, uint32_t g, uint32_t b) {
  return ((r >> 3) << 11) + ((g >> 2) << 5) + (b >> 3);
}
uint32_t WriterXrgb(uint32_t r, uint32_t g, uint32_t b) {
  return (r << 16) + (g << 8) + b;
}
uint32_t WriterXbgr(uint32_t r, uint32_t g, uint32_t b) {
  return (b << 16) + (g << 8) + r;
}

struct PixelCase {
  int code;
  uint32_t stored;   // what the writer put into the surface
  uint32_t painted;  // what is painted on the screen
};

// Converts one pixel stored at (2, 1) of a 4x3 surface whose rows are padded, and returns it.
uint32_t ConvertOne(int code, uint32_t stored, const PaletteLookup& palette) {
  const int32_t bytes = code == 8 ? 1 : code <= 16 ? 2 : code == 24 ? 3 : 4;
  const int32_t pitch = 4 * bytes + 7;  // not a multiple of the pixel size on purpose
  std::vector<uint8_t> source(pitch * 3, 0xEE);
  std::memcpy(&source[pitch + 2 * bytes], &stored, bytes);  // the machine's byte order
  std::vector<uint32_t> target(4 * 3, 0);
  ConvertToRgb32(code, source.data(), pitch, 4, 3, palette,
                 reinterpret_cast<uint8_t*>(target.data()), 4 * 4);
  return target[4 + 2];
}

TEST(ConvertToRgb32, EachFormatShowsTheColourItsWriterStored) {
  const PaletteLookup grey{};
  const PixelCase cases[] = {
      // Full intensity stays full intensity, 5- and 6-bit fields are widened.
      {15, Writer555(255, 255, 255), 0xFFFFFFFF},
      {15, Writer555(255, 0, 0), 0xFFFF0000},
      {15, Writer555(0, 0, 128), 0xFF000084},  // 16 << 3 | 16 >> 2
      {16, Writer565(255, 255, 255), 0xFFFFFFFF},
      {16, Writer565(0, 255, 0), 0xFF00FF00},
      {16, Writer565(0, 128, 0), 0xFF008200},  // 32 << 2 | 32 >> 4
      {16, Writer565(0, 0, 255), 0xFF0000FF},
      {24, WriterXrgb(0x10, 0x20, 0x30), 0xFF102030},
      {32, WriterXrgb(0x12, 0x34, 0x56), 0xFF123456},
      {32, WriterXrgb(255, 255, 255), 0xFFFFFFFF},
      {33, WriterXbgr(0x12, 0x34, 0x56), 0xFF123456},
      {33, WriterXbgr(0xFF, 0, 0), 0xFFFF0000},
  };
  for (const PixelCase& c : cases)
    EXPECT_EQ(ConvertOne(c.code, c.stored, grey), c.painted)
        << "format " << c.code << " stored 0x" << std::hex << c.stored;
}

TEST(ConvertToRgb32, IndexedPixelsAreLookedUpInThePalette) {
  ScreenPalette palette{};
  palette[5] = PaletteEntry{10, 20, 30, 0};
  palette[200] = PaletteEntry{255, 128, 0, 0};
  const PaletteLookup lookup = BuildPaletteLookup(palette);
  EXPECT_EQ(ConvertOne(8, 5, lookup), 0xFF0A141Eu);
  EXPECT_EQ(ConvertOne(8, 200, lookup), 0xFFFF8000u);
  EXPECT_EQ(ConvertOne(8, 0, lookup), 0xFF000000u);
}

// The padding between rows (0xEE bytes) never reaches the screen.
TEST(ConvertToRgb32, ReadsRowsByThePitch) {
  const int32_t pitch = 2 * 2 + 6;
  std::vector<uint8_t> source(pitch * 2, 0xEE);
  const uint16_t white = 0xFFFF, black = 0;
  std::memcpy(&source[0], &white, 2);
  std::memcpy(&source[2], &black, 2);
  std::memcpy(&source[pitch], &black, 2);
  std::memcpy(&source[pitch + 2], &white, 2);
  std::vector<uint32_t> target(4, 0);
  ConvertToRgb32(16, source.data(), pitch, 2, 2, PaletteLookup{},
                 reinterpret_cast<uint8_t*>(target.data()), 2 * 4);
  EXPECT_EQ(target, (std::vector<uint32_t>{0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF}));
}

}  // namespace
}  // namespace tesselor::platform::qt
