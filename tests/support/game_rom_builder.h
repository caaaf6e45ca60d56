// Minimal cartridge images of the four cartridge games for tests, with each game's level tables
// at the addresses the games use and made-up level data behind them (no game data). Set what a
// test needs, call Build(), and read back where the builder put things.
//
//   CartridgeRomBuilder: Sonic 1, the Sonic 2 prototype, Sonic 3 & Knuckles
//   Sonic2RomBuilder (game_rom_sonic2.h): Sonic 2, with its Kosinski-packed level set
//   Sonic1RomBuilder (game_rom_sonic1.h): a whole 512 KB Sonic 1 image of either revision, with
//   its level art packed behind the level headers and pattern-load cues
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "common/game.h"

namespace tesselor::testing {

// A level palette as the ROM holds it: 16 colour words a line, colour 0 of each line included.
struct RomPalette {
  uint16_t destination = 0x0000;  // where in colour RAM it goes: 0x00, 0x20, 0x40, 0x60
  std::vector<uint16_t> colours;
};
struct RomObject {
  uint16_t x = 0, y = 0;
  uint8_t type = 0, subtype = 0;
};
struct RomRing {
  uint16_t x = 0, y = 0;
};
struct RomBumper {
  uint16_t type = 0, x = 0, y = 0;
};
struct RomPosition {
  uint16_t x = 0, y = 0;
};
// A layout plane as it is stored: width x height bytes, row-major.
struct RomPlane {
  uint16_t width = 1, height = 1;
  std::vector<uint8_t> cells = {0};
};
struct RomLevel {
  std::vector<RomObject> objects;
  std::vector<RomRing> rings;
  RomPosition start, secondStart;
  RomPlane foreground, background;
  // Leave a list without its end mark, for the reader's bad-input paths.
  bool objectsUnterminated = false;
};

// A palette of `lines` lines whose colour words follow from `seed`.
RomPalette MakeRomPalette(uint16_t destination, int lines, uint16_t seed);
// A plane of made-up chunk numbers.
RomPlane MakeRomPlane(uint16_t width, uint16_t height, uint8_t seed);

// Appends big-endian words.
void PutWord(std::vector<uint8_t>& image, uint32_t at, uint16_t value);
void PutLong(std::vector<uint8_t>& image, uint32_t at, uint32_t value);
uint16_t GetWord(const std::vector<uint8_t>& image, uint32_t at);

// Where a game keeps its tables; the builder writes them there.
struct CartridgeLayout {
  GameId game;
  const char* serial;
  uint32_t paletteTable, characterPalette, secondCharacterPalette;  // 0: none
  uint32_t layoutTable;  // pointer (relative tables) or the address table itself (Sonic 3K)
  bool layoutDirect;
  uint16_t layoutZoneStride, layoutActStride;
  uint32_t objectTable, ringTable;  // 0: none
  bool listsDirect;
  uint16_t listZoneStride, listActStride;
  uint32_t startTable, secondStartTable;
  uint16_t startZoneStride;
  int zones, acts;
  uint32_t dataStart;  // where the builder lays out the data the tables point to
  int revision = 0;    // Sonic 1: 0 or 1; the other games have one
};

class CartridgeRomBuilder {
 public:
  // `revision`: Sonic 1's revision 0 or 1, whose tables are at different addresses.
  explicit CartridgeRomBuilder(GameId game, int revision = 0);

  RomPalette& Palette(int index) { return palettes_[index]; }
  std::array<uint16_t, 15>& CharacterPalette() { return character_; }
  std::array<uint16_t, 15>& SecondCharacterPalette() { return secondCharacter_; }
  RomLevel& Level(int zone, int act) { return levels_[{zone, act}]; }

  std::vector<uint8_t> Build();

  // Filled by Build().
  std::map<int, uint32_t> paletteAddress;
  std::map<std::pair<int, int>, uint32_t> objectListAddress, ringListAddress;
  std::map<std::pair<int, int>, std::array<uint32_t, 2>> planeAddress;  // sized-rows games
  std::map<std::pair<int, int>, uint32_t> layoutAddress;                // Sonic 3 & Knuckles
  const CartridgeLayout& layout() const { return layout_; }

 private:
  CartridgeLayout layout_;
  std::map<int, RomPalette> palettes_;
  std::array<uint16_t, 15> character_{}, secondCharacter_{};
  std::map<std::pair<int, int>, RomLevel> levels_;
};

}  // namespace tesselor::testing
