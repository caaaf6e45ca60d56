// Deterministic level data of the kinds the games compress, for codec tests and benchmarks:
// pattern art (flat areas, bands, dithering, outlined shapes, bricks, noise, repeats with
// flips) and 16x16 block mappings (patterns mostly used in order, reuse, flips, palette lines,
// priority).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace tesselor::testing {

// Raw generator output only: the standard distributions differ between libraries.
class SampleRandom {
 public:
  explicit SampleRandom(uint32_t seed) : engine_(seed) {}
  uint32_t Below(uint32_t limit) { return static_cast<uint32_t>(engine_() % limit); }
  bool Chance(uint32_t percent) { return Below(100) < percent; }
  uint8_t Byte() { return static_cast<uint8_t>(engine_()); }

 private:
  std::mt19937 engine_;
};

inline void SetPixel(std::vector<uint8_t>& art, std::size_t pattern, unsigned x, unsigned y,
                     uint8_t colour) {
  uint8_t& byte = art[pattern * 32 + y * 4 + x / 2];
  byte = (x & 1) ? static_cast<uint8_t>((byte & 0xF0) | colour)
                 : static_cast<uint8_t>((byte & 0x0F) | colour << 4);
}

inline uint8_t GetPixel(const std::vector<uint8_t>& art, std::size_t pattern, unsigned x,
                        unsigned y) {
  uint8_t byte = art[pattern * 32 + y * 4 + x / 2];
  return (x & 1) ? byte & 0x0F : byte >> 4;
}

// `count` 8x8 patterns, 32 bytes each.
inline std::vector<uint8_t> SamplePatterns(std::size_t count, uint32_t seed) {
  std::vector<uint8_t> art(count * 32, 0);
  SampleRandom random(seed);
  for (std::size_t p = 0; p < count; ++p) {
    const uint8_t a = static_cast<uint8_t>(1 + random.Below(15));
    const uint8_t b = static_cast<uint8_t>(1 + random.Below(15));
    const uint8_t c = static_cast<uint8_t>(1 + random.Below(15));
    const uint32_t kind = random.Below(100);
    for (unsigned y = 0; y < 8; ++y) {
      for (unsigned x = 0; x < 8; ++x) {
        uint8_t colour = 0;
        if (kind < 12) {
          colour = 0;  // blank
        } else if (kind < 22) {
          colour = a;  // flat
        } else if (kind < 35) {
          colour = static_cast<uint8_t>(y < 3 ? a : y < 6 ? b : c);  // bands
        } else if (kind < 45) {
          colour = ((x + y) & 1) ? a : b;  // dither
        } else if (kind < 60) {
          int dx = static_cast<int>(x) * 2 - 7, dy = static_cast<int>(y) * 2 - 7;
          int d = dx * dx + dy * dy;
          colour = d < 20 ? a : d < 40 ? b : 0;  // outlined round shape
        } else if (kind < 72) {
          bool mortar = y % 4 == 3 || (x + (y / 4) * 4) % 8 == 0;
          colour = mortar ? c : a;  // bricks
        } else if (kind < 85 && p > 0) {
          colour = GetPixel(art, p - 1, 7 - x, y);  // the previous pattern, mirrored
          if (random.Chance(3)) colour = b;
        } else {
          uint32_t pick = random.Below(10);
          colour = pick < 6 ? a : pick < 9 ? b : c;  // textured noise
        }
        SetPixel(art, p, x, y, colour);
      }
    }
  }
  return art;
}

// `blocks` blocks of four big-endian mapping words (cells top-left, top-right, bottom-left,
// bottom-right): most blocks bring new patterns in order, some mirror a recent block, some mix
// recently used patterns with the blank one; palette lines change every few dozen blocks.
inline std::vector<uint8_t> SampleBlockMappings(std::size_t blocks, uint32_t seed) {
  std::vector<uint16_t> words;
  SampleRandom random(seed);
  uint16_t nextPattern = 1;
  uint16_t line = 0;
  for (std::size_t block = 0; block < blocks; ++block) {
    if (block % 32 == 0) line = static_cast<uint16_t>(random.Below(4) << 13);
    const uint16_t priority = random.Chance(5) ? 0x8000 : 0;
    const uint32_t kind = random.Below(100);
    uint16_t cells[4];
    if (kind < 55 || block < 4) {  // new patterns
      for (uint16_t& cell : cells) cell = static_cast<uint16_t>(line | (nextPattern++ & 0x7FF));
    } else if (kind < 80) {  // a recent block mirrored left to right
      std::size_t from =
          (block - 1 - random.Below(static_cast<uint32_t>(std::min<std::size_t>(block, 16)))) * 4;
      const uint16_t order[4] = {1, 0, 3, 2};
      for (int c = 0; c < 4; ++c) cells[c] = words[from + order[c]] ^ 0x0800;
    } else {  // recently used patterns and blank cells
      for (uint16_t& cell : cells) {
        uint16_t pattern =
            random.Chance(30)
                ? 0
                : static_cast<uint16_t>(
                      (nextPattern - 1 - random.Below(std::min<uint32_t>(nextPattern - 1, 48))) &
                      0x7FF);
        cell = pattern == 0
                   ? 0
                   : static_cast<uint16_t>(line | pattern | (random.Chance(10) ? 0x1000 : 0));
      }
    }
    for (uint16_t cell : cells)
      words.push_back(static_cast<uint16_t>(cell | (cell ? priority : 0)));
  }
  std::vector<uint8_t> bytes;
  for (uint16_t w : words) {
    bytes.push_back(static_cast<uint8_t>(w >> 8));
    bytes.push_back(static_cast<uint8_t>(w));
  }
  return bytes;
}

// A plane map of `words` big-endian name-table words in rows of 64 cells, as title cards, menus
// and backgrounds have them: a fill word over most of the plane, pictures whose rows number
// their patterns in order, and tiled textures that repeat every few cells, each with its own
// palette line, priority and flips.
inline std::vector<uint8_t> SamplePlaneMap(std::size_t words, uint32_t seed) {
  constexpr std::size_t kWidth = 64;
  SampleRandom random(seed);
  std::vector<uint16_t> plane(words, static_cast<uint16_t>(random.Below(2) ? 0 : 0x2001));
  uint16_t nextPattern = 2;
  const std::size_t rows = words / kWidth;
  for (int shape = 0; shape < static_cast<int>(rows / 3) + 1; ++shape) {
    const std::size_t width = 2 + random.Below(30), height = 1 + random.Below(12);
    const std::size_t left = random.Below(kWidth - 1),
                      top = random.Below(static_cast<uint32_t>(rows));
    const uint16_t flags =
        static_cast<uint16_t>(random.Below(4) << 13 | (random.Chance(20) ? 0x8000 : 0) |
                              (random.Chance(15) ? 0x0800 : 0));
    const bool picture = random.Below(2) == 0;
    std::vector<uint16_t> texture(1 + random.Below(4));
    for (uint16_t& t : texture) t = static_cast<uint16_t>(1 + random.Below(0x7FE));
    for (std::size_t y = top; y < std::min(rows, top + height); ++y) {
      for (std::size_t x = left; x < std::min(kWidth, left + width); ++x) {
        const uint16_t pattern = picture ? static_cast<uint16_t>(nextPattern++ & 0x7FF)
                                         : texture[(x + y) % texture.size()];
        plane[y * kWidth + x] = static_cast<uint16_t>(flags | pattern);
      }
    }
  }
  std::vector<uint8_t> bytes;
  for (uint16_t w : plane) {
    bytes.push_back(static_cast<uint8_t>(w >> 8));
    bytes.push_back(static_cast<uint8_t>(w));
  }
  return bytes;
}

}  // namespace tesselor::testing
