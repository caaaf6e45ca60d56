#include "demo_rom/demo_zone.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>

#include "demo_rom/demo_tileset.h"

namespace tesselor::demo {
namespace {

using testing::RomBumper;
using testing::RomObject;
using testing::RomRing;

constexpr int kLevelHeight = kLayoutRows * kChunkSide;  // pixels
constexpr int kCasinoZone = 12;                         // the zone whose acts have bumpers

// Palette lines: 1 the ground in front, 2 the sky and what is behind, 3 stone.
constexpr uint8_t kGroundLine = 1;
constexpr uint8_t kBackLine = 2;
constexpr uint8_t kStoneLine = 3;

// Colours of the ground line.
enum GroundColour : uint8_t {
  kDirtDark = 1,
  kDirtLight,
  kGrassDark,
  kGrass,
  kGrassLight,
  kFlowerA,
  kFlowerB,
  kBushDark,
  kBush,
  kBushLight,
};
// Colours of the back line; colour 0 of this line is the backdrop, the sky.
enum BackColour : uint8_t {
  kCloud = 1,
  kCloudShade,
  kMountainDark,
  kMountainLight,
  kSnow,
  kWater,
  kWaterLight,
};
enum StoneColour : uint8_t { kStoneDark = 1, kStone, kStoneLight };

// A colour as three components 0-7, red, green, blue.
struct Rgb {
  int r, g, b;
};
uint16_t ColourWord(Rgb c) {
  return static_cast<uint16_t>(c.b << 9 | c.g << 5 | c.r << 1);
}

struct Theme {
  Rgb dirtDark, dirtLight, grassDark, grass, grassLight, flowerA, flowerB;
  Rgb sky, cloud, cloudShade, mountainDark, mountainLight, water, waterLight;
  Rgb stoneDark, stone, stoneLight;
};

// Green hills, sand, snow, night, embers, and the casino's lights.
constexpr Theme kThemes[] = {
    {{3, 1, 0},
     {5, 3, 1},
     {0, 3, 0},
     {1, 5, 0},
     {3, 7, 1},
     {7, 7, 0},
     {7, 2, 3},
     {2, 4, 7},
     {7, 7, 7},
     {5, 5, 7},
     {1, 2, 4},
     {3, 4, 6},
     {0, 2, 6},
     {4, 6, 7},
     {2, 1, 3},
     {4, 3, 5},
     {6, 5, 7}},
    {{5, 3, 1},
     {7, 5, 2},
     {4, 4, 0},
     {6, 6, 1},
     {7, 7, 3},
     {7, 3, 0},
     {6, 1, 1},
     {7, 5, 3},
     {7, 7, 6},
     {7, 6, 4},
     {4, 2, 1},
     {6, 4, 2},
     {0, 4, 5},
     {3, 7, 7},
     {3, 2, 1},
     {5, 4, 2},
     {7, 6, 4}},
    {{2, 2, 3},
     {4, 4, 5},
     {5, 6, 7},
     {6, 7, 7},
     {7, 7, 7},
     {2, 5, 7},
     {7, 3, 6},
     {4, 5, 7},
     {7, 7, 7},
     {5, 6, 7},
     {2, 2, 4},
     {4, 4, 6},
     {1, 3, 5},
     {5, 7, 7},
     {1, 2, 3},
     {3, 4, 5},
     {5, 6, 7}},
    {{2, 1, 2},
     {3, 2, 4},
     {0, 2, 1},
     {1, 3, 2},
     {2, 5, 3},
     {7, 7, 2},
     {3, 6, 7},
     {0, 0, 2},
     {3, 3, 5},
     {2, 2, 4},
     {1, 0, 2},
     {2, 1, 3},
     {0, 1, 3},
     {2, 3, 6},
     {1, 1, 2},
     {2, 2, 4},
     {4, 4, 6}},
    {{2, 0, 0},
     {4, 1, 0},
     {3, 1, 0},
     {6, 2, 0},
     {7, 5, 0},
     {7, 7, 2},
     {7, 3, 0},
     {3, 1, 1},
     {5, 3, 2},
     {4, 2, 1},
     {1, 0, 0},
     {3, 1, 0},
     {7, 2, 0},
     {7, 6, 1},
     {1, 1, 1},
     {3, 3, 3},
     {5, 5, 5}},
    {{2, 0, 3},
     {4, 1, 5},
     {5, 0, 4},
     {7, 2, 6},
     {7, 5, 7},
     {7, 7, 0},
     {0, 7, 7},
     {1, 0, 2},
     {7, 6, 2},
     {6, 4, 1},
     {3, 0, 3},
     {5, 1, 5},
     {2, 0, 4},
     {6, 3, 7},
     {3, 3, 0},
     {5, 5, 1},
     {7, 7, 3}},
};

const Theme& ThemeOf(int zone) {
  if (zone == kCasinoZone) return kThemes[5];
  return kThemes[zone % 5];
}

testing::RomPalette MakePalette(const Theme& t) {
  testing::RomPalette palette;
  palette.destination = 0x20;  // lines 1-3; line 0 is Sonic's
  palette.colours.assign(48, 0);
  auto set = [&](int line, int colour, Rgb rgb) {
    palette.colours[(line - 1) * 16 + colour] = ColourWord(rgb);
  };
  const Rgb ground[] = {t.dirtDark, t.dirtLight, t.grassDark, t.grass, t.grassLight,
                        t.flowerA,  t.flowerB,   t.grassDark, t.grass, t.grassLight};
  for (int i = 0; i < 10; ++i) set(kGroundLine, i + 1, ground[i]);
  const Rgb back[] = {t.sky,           t.cloud,   t.cloudShade, t.mountainDark,
                      t.mountainLight, {7, 7, 7}, t.water,      t.waterLight};
  for (int i = 0; i < 8; ++i) set(kBackLine, i, back[i]);
  set(kStoneLine, kStoneDark, t.stoneDark);
  set(kStoneLine, kStone, t.stone);
  set(kStoneLine, kStoneLight, t.stoneLight);
  return palette;
}

// A small deterministic generator, so that every build lays out the same levels.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
  int Below(int n) {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 16) % static_cast<uint32_t>(n));
  }

 private:
  uint32_t state_;
};

// The ground of one act: its height at every chunk edge (pixels from the top), and where the
// loops, platforms and bushes stand.
struct Terrain {
  std::array<int, kLayoutColumns + 1> height{};
  std::vector<int> loops, platforms, bushes;  // chunk columns; a loop takes two

  bool InLoop(int column) const {
    return std::any_of(loops.begin(), loops.end(),
                       [&](int l) { return column == l || column == l + 1; });
  }
  bool Has(const std::vector<int>& columns, int column) const {
    return std::find(columns.begin(), columns.end(), column) != columns.end();
  }
  // The surface at level x.
  int Surface(int x) const {
    const int column = std::clamp(x / kChunkSide, 0, kLayoutColumns - 1);
    const int a = height[column], b = height[column + 1];
    return a + (b - a) * (x - column * kChunkSide) / kChunkSide;
  }
};

// The ground starts high enough to be seen in the first view, and wanders down from there.
constexpr int kStartGround = 352;
constexpr int kLowestGround = 1536;
constexpr int kHighestGround = 256;
constexpr int kLoopRadius = 112;
constexpr int kLoopThickness = 16;

Terrain MakeTerrain(int zone, int act) {
  Terrain t;
  Random random(zone * 31 + act * 7 + 1);
  for (int l = 14 + act * 6 + zone % 4; l < kLayoutColumns - 12; l += 34 + random.Below(10)) {
    t.loops.push_back(l);
  }
  int h = kStartGround;
  for (int c = 0; c < kLayoutColumns; ++c) {
    t.height[c] = h;
    int delta = 0;
    const bool nearLoop = t.InLoop(c) || t.InLoop(c - 1) || t.InLoop(c + 1);
    if (c >= 4 && !nearLoop) {
      constexpr int kSteps[] = {0, 0, 0, 32, -32, 64, -64, 32};  // drifting down
      delta = kSteps[random.Below(8)];
    }
    h = std::clamp(h + delta, kHighestGround, kLowestGround);
    if (!nearLoop && c >= 4 && delta == 0 && t.height[c] == h) {
      const int pick = random.Below(6);
      if (pick == 0) t.platforms.push_back(c);
      if (pick == 1 || pick == 2) t.bushes.push_back(c);
    }
  }
  t.height[kLayoutColumns] = h;
  return t;
}

struct Painted {
  Pixel pixel;
  Solidity solidity = kNotSolid;
};

Pixel Colour(uint8_t line, uint8_t colour) {
  return Pixel{line, colour};
}

// The ground at (x, y), `depth` pixels under its surface.
Pixel Ground(int x, int y, int depth) {
  if (depth < 2) return Colour(kGroundLine, kGrassLight);
  if (depth < 5) return Colour(kGroundLine, (x * 5 + depth) % 7 < 2 ? kGrassLight : kGrass);
  if (depth < 8) return Colour(kGroundLine, kGrassDark);
  const bool light = ((x / 16) + (y / 16)) % 2 == 0;
  return Colour(kGroundLine, light ? kDirtLight : kDirtDark);
}

// A flower every 64 pixels: a stem and a small cross of a head.
std::optional<Pixel> Flower(int x, int y, int surface) {
  const int dx = x % 64 - 24;
  const int above = surface - y;  // 1 just above the ground
  if (dx == 0 && above >= 1 && above <= 4) return Colour(kGroundLine, kGrassDark);
  const bool head = (std::abs(dx) <= 1 && above == 6) || (dx == 0 && (above == 5 || above == 7));
  if (head) return Colour(kGroundLine, (x / 64) % 2 ? kFlowerA : kFlowerB);
  return std::nullopt;
}

// What the front plane shows at level (x, y).
Painted Front(const Terrain& t, int x, int y) {
  const int column = x / kChunkSide;
  const int local = x % kChunkSide;
  const int surface = t.Surface(x);
  if (y >= surface) return {Ground(x, y, y - surface), kAllSolid};

  // A loop stands on the flat ground of its two columns.
  for (int l : t.loops) {
    if (column != l && column != l + 1) continue;
    const int ground = t.height[l];
    const double dx = x - (l + 1) * kChunkSide + 0.5;
    const double dy = y - (ground - kLoopRadius) + 0.5;
    const double r = std::sqrt(dx * dx + dy * dy);
    if (r >= kLoopRadius || r < kLoopRadius - kLoopThickness) continue;
    if (r < kLoopRadius - kLoopThickness + 2 || r >= kLoopRadius - 2) {
      return {Colour(kStoneLine, kStoneDark), kAllSolid};
    }
    const double angle = std::atan2(dy, dx) + std::numbers::pi;
    const bool light = static_cast<int>(angle * 8 / std::numbers::pi) % 2 == 0;
    return {Colour(kStoneLine, light ? kStoneLight : kStone), kAllSolid};
  }
  // Nothing else grows under a loop: an 8x8 cell keeps to one palette line.
  if (t.InLoop(column)) return {};

  // A floating platform of stone bricks, solid from above.
  if (t.Has(t.platforms, column)) {
    const int top = (t.height[column] - 176) / 16 * 16;
    if (y >= top && y < top + 16 && local >= 16 && local < 112) {
      const bool mortar = y == top + 15 || (local + (y - top < 8 ? 0 : 8)) % 16 == 0;
      const bool edge = y == top;
      return {Colour(kStoneLine, edge ? kStoneLight : mortar ? kStoneDark : kStone), kTopSolid};
    }
  }

  // A bush in the middle of its column.
  if (t.Has(t.bushes, column)) {
    const double dx = (local - 64 + 0.5) / 40.0;
    const double dy = (y - surface + 0.5) / 24.0;
    const double e = dx * dx + dy * dy;
    if (e < 1.0) {
      if (e > 0.8) return {Colour(kGroundLine, kBushDark)};
      const bool spot = (local / 6 + (y - surface) / 5) % 4 == 0;
      return {Colour(kGroundLine, spot ? kBushLight : kBush)};
    }
  }
  if (auto flower = Flower(x, y, surface)) return {*flower};
  return {};
}

// What the back plane shows at (x, y): clouds, mountains and a lake, repeating every 512 pixels.
Pixel Back(int x, int y) {
  const int rx = x % 512;
  if (y < 768) {
    struct Cloud {
      int x, y, w, h;
    };
    constexpr Cloud kClouds[] = {{96, 160, 60, 20},
                                 {330, 320, 80, 24},
                                 {200, 560, 50, 16},
                                 {440, 640, 40, 14},
                                 {40, 480, 36, 12}};
    for (const Cloud& c : kClouds) {
      const double dx = (rx - c.x + 0.5) / c.w;
      const double dy = (y - c.y + 0.5) / c.h;
      if (dx * dx + dy * dy < 1.0) return Colour(kBackLine, dy > 0.3 ? kCloudShade : kCloud);
    }
    return {};
  }
  if (y < 1024) {
    struct Peak {
      int x, y;
    };
    constexpr Peak kPeaks[] = {{128, 800}, {384, 860}, {640, 830}};
    for (const Peak& p : kPeaks) {
      const int dx = rx - p.x;
      const int dxWrapped = std::abs(dx) > 256 ? (dx > 0 ? dx - 512 : dx + 512) : dx;
      if (y >= p.y + std::abs(dxWrapped)) {
        if (y < p.y + 20) return Colour(kBackLine, kSnow);
        return Colour(kBackLine, dxWrapped < 0 ? kMountainLight : kMountainDark);
      }
    }
    return {};
  }
  const bool sparkle = y % 16 == 0 && (rx / 8 + y / 16) % 3 == 0;
  return Colour(kBackLine, sparkle ? kWaterLight : kWater);
}

template <typename Paint>
ChunkPicture Picture(int column, int row, Paint paint) {
  ChunkPicture picture;
  for (int y = 0; y < kChunkSide; ++y) {
    for (int x = 0; x < kChunkSide; ++x) {
      const Painted p = paint(column * kChunkSide + x, row * kChunkSide + y);
      picture.At(x, y) = p.pixel;
      Solidity& s = picture.solidity[(y / kBlockSide) * 8 + x / kBlockSide];
      s = std::max(s, p.solidity);
    }
  }
  return picture;
}

uint8_t Add(Tileset& tiles, const ChunkPicture& picture, int zone) {
  const auto number = tiles.AddChunk(picture);
  if (!number) throw std::runtime_error("zone " + std::to_string(zone) + " has too much art");
  return *number;
}

// The front plane's chunk at (column, row): the sky above everything, plain dirt below the
// ground, a picture where the ground, a loop or a platform passes.
uint8_t FrontChunk(Tileset& tiles, const Terrain& t, int column, int row, int zone,
                   std::optional<uint8_t>& dirt) {
  const int top = row * kChunkSide;
  const int bottom = top + kChunkSide;
  const int surfaceHigh = std::min(t.height[column], t.height[column + 1]);
  const int surfaceLow = std::max(t.height[column], t.height[column + 1]);
  int highest = surfaceHigh - 32;  // bushes and flowers
  if (t.InLoop(column)) highest = surfaceHigh - 2 * kLoopRadius;
  if (t.Has(t.platforms, column)) highest = surfaceHigh - 192;
  if (bottom <= highest) return 0;
  const auto paint = [&t](int x, int y) { return Front(t, x, y); };
  if (top >= surfaceLow + 8) {
    if (!dirt) dirt = Add(tiles, Picture(column, row, paint), zone);
    return *dirt;
  }
  return Add(tiles, Picture(column, row, paint), zone);
}

// The back plane repeats every four chunks: its chunks by row and column modulo 4.
using BackChunks = std::array<std::array<uint8_t, 4>, kLayoutRows>;

BackChunks MakeBackChunks(Tileset& tiles, int zone) {
  BackChunks chunks{};
  const auto back = [](int x, int y) { return Painted{Back(x, y)}; };
  for (int row = 0; row < kLayoutRows; ++row) {
    for (int column = 0; column < 4; ++column) {
      chunks[row][column] = Add(tiles, Picture(column, row, back), zone);
    }
  }
  return chunks;
}

std::vector<uint8_t> MakeLayout(Tileset& tiles, const Terrain& t, const BackChunks& back,
                                int zone) {
  std::vector<uint8_t> layout(kLayoutRows * 256, 0);
  std::optional<uint8_t> dirt;
  for (int row = 0; row < kLayoutRows; ++row) {
    for (int column = 0; column < kLayoutColumns; ++column) {
      layout[row * 256 + column] = FrontChunk(tiles, t, column, row, zone, dirt);
      layout[row * 256 + 128 + column] = back[row][column % 4];
    }
  }
  return layout;
}

// Objects and rings along the ground, a signpost at the end, and the start position.
testing::RomLevel MakeLevel(const Terrain& t, int zone, int act) {
  testing::RomLevel level;
  Random random(zone * 53 + act * 11 + 5);
  constexpr uint8_t kMonitorKinds[] = {0x01, 0x02, 0x04, 0x05, 0x06, 0x07};
  const int end = (kLayoutColumns - 4) * kChunkSide;
  for (int x = 480; x < end - 256; x += 320 + random.Below(8) * 48) {
    const int s = t.Surface(x);
    const auto at = [&](uint8_t type, uint8_t subtype, int above) {
      level.objects.push_back(
          RomObject{static_cast<uint16_t>(x), static_cast<uint16_t>(s - above), type, subtype});
    };
    switch (random.Below(7)) {
      case 0:
        at(0x26, kMonitorKinds[random.Below(6)], 16);  // monitor
        break;
      case 1:
        at(0x41, 0x00, 8);  // spring
        break;
      case 2:
        at(0x36, 0x00, 16);  // spikes
        break;
      case 3:
        at(0x4B, 0x00, 96);  // Buzzer, flying
        break;
      case 4:
        at(0x5C, 0x00, 16);  // Masher
        break;
      case 5:
        at(0x9D, 0x1E, 48);  // Coconuts
        break;
      default:
        at(0x18, 0x01, 120);  // platform
        break;
    }
    // A row of rings between the objects.
    const int rings = 3 + random.Below(3);
    const int rx = x + 160;
    const uint16_t shape = static_cast<uint16_t>((rings - 1) << 12);
    level.rings.push_back(
        RomRing{static_cast<uint16_t>(rx), static_cast<uint16_t>(shape | (t.Surface(rx) - 40))});
  }
  level.objects.push_back(RomObject{static_cast<uint16_t>(end),
                                    static_cast<uint16_t>(t.Surface(end) - 32), 0x0D, 0x00});
  level.start = {0x60, static_cast<uint16_t>(t.Surface(0x60) - 20)};
  return level;
}

std::vector<RomBumper> MakeBumpers(const Terrain& t) {
  std::vector<RomBumper> bumpers;
  for (int i = 0; i < 12; ++i) {
    const int x = 1000 + i * 600;
    bumpers.push_back(RomBumper{static_cast<uint16_t>(i % 4), static_cast<uint16_t>(x),
                                static_cast<uint16_t>(t.Surface(x) - 100)});
  }
  return bumpers;
}

}  // namespace

DemoZone MakeDemoZone(int zone) {
  DemoZone out;
  Tileset tiles;
  out.palette = MakePalette(ThemeOf(zone));
  const BackChunks back = MakeBackChunks(tiles, zone);
  for (int act = 0; act < 2; ++act) {
    const Terrain terrain = MakeTerrain(zone, act);
    out.acts[act].layout = MakeLayout(tiles, terrain, back, zone);
    out.acts[act].level = MakeLevel(terrain, zone, act);
    if (zone == kCasinoZone) out.bumpers[act] = MakeBumpers(terrain);
  }
  out.patterns = tiles.Patterns();
  out.blocks = tiles.Blocks();
  out.chunks = tiles.Chunks();
  return out;
}

std::array<uint16_t, 15> DemoCharacterPalette() {
  // Blues of the body, skin, the shoes' red and white, dark outlines.
  constexpr Rgb kColours[15] = {{0, 0, 0}, {0, 1, 4}, {1, 2, 6}, {2, 4, 7}, {4, 5, 7},
                                {5, 3, 2}, {7, 5, 3}, {7, 6, 5}, {4, 0, 0}, {7, 0, 0},
                                {7, 7, 7}, {5, 5, 5}, {3, 3, 3}, {7, 7, 0}, {1, 1, 1}};
  std::array<uint16_t, 15> words{};
  for (int i = 0; i < 15; ++i) words[i] = ColourWord(kColours[i]);
  return words;
}

}  // namespace tesselor::demo
