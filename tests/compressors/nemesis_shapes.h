// Pattern sets shaped like the art the games keep in Nemesis: fonts of one ink colour on a
// blank ground, large letters over 2 x 2 patterns, sprites of a few colours, rows that repeat the
// row above, large flat areas with a little detail, and the mixed sample art; each in sizes from
// one pattern to a few hundred.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "compressors/sample_data.h"

namespace tesselor::testing {

struct NemesisShape {
  std::string name;
  std::vector<uint8_t> patterns;
};

// Glyphs of strokes one or two pixels wide in `ink` (an outline colour below it when `shadow`),
// on colour 0: the credits and title-card text.
inline std::vector<uint8_t> FontPatterns(std::size_t count, uint32_t seed, bool shadow) {
  std::vector<uint8_t> art(count * 32, 0);
  SampleRandom random(seed);
  const uint8_t ink = static_cast<uint8_t>(1 + random.Below(15));
  const uint8_t edge = static_cast<uint8_t>(1 + random.Below(15));
  for (std::size_t p = 0; p < count; ++p) {
    const unsigned width = 1 + random.Below(2);
    const uint32_t strokes = random.Below(16);
    for (unsigned y = 0; y < 7; ++y) {
      for (unsigned x = 0; x < 7; ++x) {
        bool on = ((strokes & 1) && x >= 1 && x < 1 + width) ||
                  ((strokes & 2) && x >= 5 - width + 1 && x <= 5) ||
                  ((strokes & 4) && y >= 1 && y < 1 + width) || ((strokes & 8) && y == 3);
        if (on && x > 0 && x < 6 && y > 0 && y < 6) SetPixel(art, p, x, y, ink);
      }
    }
    if (!shadow) continue;
    for (unsigned y = 7; y-- > 1;) {
      for (unsigned x = 7; x-- > 1;) {
        if (GetPixel(art, p, x - 1, y - 1) == ink && GetPixel(art, p, x, y) == 0)
          SetPixel(art, p, x, y, edge);
      }
    }
  }
  return art;
}

// Letters 16 pixels square (2 x 2 patterns, down each column first, as sprites keep them) of
// strokes 2-3 pixels thick in `colours` bands of colour on colour 0: the large credits text.
inline std::vector<uint8_t> LetterPatterns(std::size_t count, uint32_t seed, unsigned colours) {
  std::vector<uint8_t> art((count + 3) / 4 * 4 * 32, 0);
  SampleRandom random(seed);
  for (std::size_t letter = 0; letter < art.size() / 128; ++letter) {
    const uint32_t strokes = 1 + random.Below(63);
    const unsigned w = 2 + random.Below(2);
    for (unsigned y = 0; y < 16; ++y) {
      for (unsigned x = 0; x < 16; ++x) {
        const bool on =
            ((strokes & 1) && x >= 2 && x < 2 + w) || ((strokes & 2) && x >= 12 - w && x < 12) ||
            ((strokes & 4) && y >= 1 && y < 1 + w) || ((strokes & 8) && y >= 7 && y < 7 + w) ||
            ((strokes & 16) && y >= 14 - w && y < 14) ||
            ((strokes & 32) && x + 2 >= y && x + 2 < y + w && y < 14);
        if (!on) continue;
        const auto colour = static_cast<uint8_t>(1 + y * colours / 16);
        SetPixel(art, letter * 4 + (x / 8) * 2 + y / 8, x % 8, y % 8, colour);
      }
    }
  }
  art.resize(count * 32);
  return art;
}

// Sprites in `colours` colours: blobs of one colour with speckles of the others.
inline std::vector<uint8_t> FewColourPatterns(std::size_t count, uint32_t seed, unsigned colours) {
  std::vector<uint8_t> art(count * 32, 0);
  SampleRandom random(seed);
  std::vector<uint8_t> palette;
  for (unsigned c = 0; c < colours; ++c) palette.push_back(static_cast<uint8_t>(random.Below(16)));
  for (std::size_t p = 0; p < count; ++p) {
    uint8_t main = palette[random.Below(colours)];
    for (unsigned y = 0; y < 8; ++y) {
      if (random.Chance(20)) main = palette[random.Below(colours)];
      for (unsigned x = 0; x < 8; ++x) {
        SetPixel(art, p, x, y, random.Chance(15) ? palette[random.Below(colours)] : main);
      }
    }
  }
  return art;
}

// Rows that mostly repeat the row above with a pixel changed now and then: the row XOR mode
// pays on.
inline std::vector<uint8_t> RepeatedRowPatterns(std::size_t count, uint32_t seed) {
  std::vector<uint8_t> art(count * 32, 0);
  SampleRandom random(seed);
  uint8_t row[8];
  for (uint8_t& pixel : row) pixel = static_cast<uint8_t>(random.Below(16));
  for (std::size_t p = 0; p < count; ++p) {
    for (unsigned y = 0; y < 8; ++y) {
      if (random.Chance(30)) row[random.Below(8)] = static_cast<uint8_t>(random.Below(16));
      for (unsigned x = 0; x < 8; ++x) SetPixel(art, p, x, y, row[x]);
    }
  }
  return art;
}

// Mostly one flat colour, with a few patterns of sample art scattered in it.
inline std::vector<uint8_t> FlatAreaPatterns(std::size_t count, uint32_t seed) {
  std::vector<uint8_t> art(count * 32, 0);
  SampleRandom random(seed);
  const uint8_t flat = static_cast<uint8_t>(random.Below(16) * 0x11);
  const std::vector<uint8_t> detail = SamplePatterns(count, seed);
  for (std::size_t p = 0; p < count; ++p) {
    const bool busy = random.Chance(15);
    for (std::size_t b = 0; b < 32; ++b) art[p * 32 + b] = busy ? detail[p * 32 + b] : flat;
  }
  return art;
}

inline std::vector<NemesisShape> NemesisShapes() {
  std::vector<NemesisShape> shapes;
  const std::size_t sizes[] = {1, 3, 8, 24, 64, 160, 400};
  uint32_t seed = 1;
  for (std::size_t count : sizes) {
    const std::string n = " x" + std::to_string(count);
    shapes.push_back({"font" + n, FontPatterns(count, seed++, false)});
    shapes.push_back({"shadowed font" + n, FontPatterns(count, seed++, true)});
    shapes.push_back({"large letters" + n, LetterPatterns(count, seed++, 1)});
    shapes.push_back({"banded large letters" + n, LetterPatterns(count, seed++, 3)});
    shapes.push_back({"two colours" + n, FewColourPatterns(count, seed++, 2)});
    shapes.push_back({"four colours" + n, FewColourPatterns(count, seed++, 4)});
    shapes.push_back({"repeated rows" + n, RepeatedRowPatterns(count, seed++)});
    shapes.push_back({"flat areas" + n, FlatAreaPatterns(count, seed++)});
    shapes.push_back({"sample art" + n, SamplePatterns(count, seed++)});
  }
  return shapes;
}

}  // namespace tesselor::testing
