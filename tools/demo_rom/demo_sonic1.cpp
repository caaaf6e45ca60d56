#include "demo_rom/demo_sonic1.h"

#include "files/header_checksum.h"
#include "support/game_rom_sonic1.h"

namespace tesselor::demo {
namespace {

// Colours of palette line 0 (0000 BBB0 GGG0 RRR0): sky, grass, dark grass, dirt, dark dirt and
// the zone's own colour for the checkers.
enum Colour : uint8_t { kSky = 1, kGrass, kDarkGrass, kDirt, kDarkDirt, kZoneColour, kRing };

// Patterns 1-4 draw the ground; 0 is empty. The ring is object art at pattern 0x100.
enum Pattern : uint16_t { kGrassTop = 1, kDirtPattern, kChecker, kLedge };
constexpr uint16_t kRingPattern = 0x100;

// Blocks: 0 empty, then one of each ground pattern four times.
enum Block : uint16_t { kGrassBlock = 1, kDirtBlock, kCheckerBlock, kLedgeBlock };

// Layout chunk numbers (the game's layout byte: chunk number + 1, 0 empty).
enum Chunk : uint8_t { kEmpty = 0, kGround, kUnderground, kLedges };

// Solidity of a chunk word: 1 from above, 3 all round.
constexpr uint16_t kTopSolid = 1;
constexpr uint16_t kAllSolid = 3;

using PixelRule = uint8_t (*)(int x, int y);

std::vector<uint8_t> PatternBytes(PixelRule rule) {
  std::vector<uint8_t> bytes(32);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; x += 2) {
      bytes[y * 4 + x / 2] = static_cast<uint8_t>(rule(x, y) << 4 | rule(x + 1, y));
    }
  }
  return bytes;
}

std::vector<uint8_t> GroundPatterns() {
  std::vector<uint8_t> bytes(32, 0);  // pattern 0: empty
  const PixelRule rules[] = {
      [](int x, int y) -> uint8_t { return y < 3 ? ((x + y) % 3 ? kGrass : kDarkGrass) : kDirt; },
      [](int x, int y) -> uint8_t { return (x * 3 + y * 5) % 7 == 0 ? kDarkDirt : kDirt; },
      [](int x, int y) -> uint8_t { return (x / 4 + y / 4) % 2 ? kZoneColour : kDarkDirt; },
      [](int, int y) -> uint8_t { return y < 2 ? kGrass : (y < 6 ? kDarkGrass : 0); },
  };
  for (PixelRule rule : rules) {
    const std::vector<uint8_t> pattern = PatternBytes(rule);
    bytes.insert(bytes.end(), pattern.begin(), pattern.end());
  }
  return bytes;
}

std::vector<uint8_t> RingPatterns() {
  return PatternBytes([](int x, int y) -> uint8_t {
    const int dx = 2 * x - 7, dy = 2 * y - 7;
    const int r = dx * dx + dy * dy;
    return r >= 16 && r <= 49 ? kRing : 0;
  });
}

std::vector<uint16_t> BlockWords() {
  std::vector<uint16_t> words(4, 0);  // block 0: empty
  for (uint16_t pattern : {kGrassTop, kDirtPattern, kChecker, kLedge}) {
    // The grass top over dirt: the bottom half of a grass block is plain dirt.
    const uint16_t below = pattern == kGrassTop ? uint16_t{kDirtPattern} : pattern;
    words.insert(words.end(), {pattern, pattern, below, below});
  }
  return words;
}

uint16_t ChunkWord(uint16_t block, uint16_t solidity) {
  return static_cast<uint16_t>(block | solidity << 13);
}

// Chunks 0-2 (layout numbers 1-3), 16 x 16 blocks each.
std::vector<uint16_t> ChunkWords() {
  std::vector<uint16_t> words;
  for (int chunk = 0; chunk < 3; ++chunk) {
    for (int row = 0; row < 16; ++row) {
      for (int column = 0; column < 16; ++column) {
        uint16_t word = 0;
        if (chunk == 0 && row == 8) word = ChunkWord(kGrassBlock, kAllSolid);
        if (chunk == 0 && row > 8) word = ChunkWord(kDirtBlock, kAllSolid);
        if (chunk == 1) word = ChunkWord(row % 4 == 0 ? kDirtBlock : kCheckerBlock, kAllSolid);
        if (chunk == 2 && row == 10 && column % 8 < 5) word = ChunkWord(kLedgeBlock, kTopSolid);
        words.push_back(word);
      }
    }
  }
  return words;
}

testing::RomPalette ZonePalette(int zone) {
  testing::RomPalette palette{0x00, std::vector<uint16_t>(64, 0)};
  const uint16_t line0[] = {0x0000,
                            0x0E86,
                            0x00A0,
                            0x0060,
                            0x026A,
                            0x0246,
                            static_cast<uint16_t>((0x0206 + zone * 0x0220) & 0x0EEE),
                            0x00EE};
  for (std::size_t i = 0; i < std::size(line0); ++i) palette.colours[i] = line0[i];
  return palette;
}

testing::RomPlane Foreground(int zone, int act) {
  constexpr uint16_t kWidth = 16, kHeight = 6;
  testing::RomPlane plane{kWidth, kHeight, std::vector<uint8_t>(kWidth * kHeight, kEmpty)};
  for (int column = 0; column < kWidth; ++column) {
    // A gap in the ground every few chunks, its place moving with the act and zone.
    const bool gap = (column + zone + act) % 5 == 4;
    plane.cells[1 * kWidth + column] = gap || column % 3 == 1 ? kLedges : kEmpty;
    plane.cells[2 * kWidth + column] = gap ? kEmpty : kGround;
    for (int row = 3; row < kHeight; ++row) plane.cells[row * kWidth + column] = kUnderground;
  }
  return plane;
}

}  // namespace

std::vector<uint8_t> BuildDemoSonic1Rom(int revision) {
  testing::Sonic1RomBuilder rom(revision);
  testing::CartridgeRomBuilder& cartridge = rom.Cartridge();
  const std::vector<uint8_t> ground = GroundPatterns();
  for (int zone = 0; zone < testing::kSonic1ArtZones; ++zone) {
    testing::Sonic1ZoneArt& art = rom.Zone(zone);
    art.firstCue = {{ground, 0}};
    art.secondCue = {{RingPatterns(), kRingPattern * 32}};
    art.blockWords = BlockWords();
    art.chunkWords = ChunkWords();
    cartridge.Palette(zone + 4) = ZonePalette(zone);
    for (int act = 0; act < 4; ++act) {
      testing::RomLevel& level = cartridge.Level(zone, act);
      level.foreground = Foreground(zone, act);
      level.start = {0x80, 0x1A0};
    }
  }
  // Scrap Brain's later acts and the one in Labyrinth's water have palettes of their own.
  cartridge.Palette(12) = ZonePalette(1);
  cartridge.Palette(14) = ZonePalette(5);
  std::vector<uint8_t> image = rom.Build();
  FixHeaderChecksum(image);
  return image;
}

}  // namespace tesselor::demo
