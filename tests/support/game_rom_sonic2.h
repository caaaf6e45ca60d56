// A minimal Sonic 2 cartridge image for tests: the palette table, the character palette, the
// start positions, the object and ring tables, the Casino Night bumper lists, and the level
// table at 0x42594 with Kosinski-packed patterns, block and chunk mappings for all 17 zones and
// packed layouts for both acts of each. The level data is made up here.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/game_rom_builder.h"

namespace tesselor::testing {

// The packed streams of a zone.
enum Sonic2Stream {
  kS2PatternStream,
  kS2BlockStream,
  kS2ChunkStream,
  kS2LayoutStream1,
  kS2LayoutStream2
};
constexpr int kSonic2Streams = 5;

struct Sonic2ZoneData {
  std::vector<uint8_t> patterns, blocks, chunks;  // unpacked, as the game's streams unpack
  std::array<std::vector<uint8_t>, 2> layouts;    // 16 rows of 256 bytes each (or less)
  // Bytes put in place of a stream's packed form (a broken stream, for the bad-input paths).
  std::map<int, std::vector<uint8_t>> rawStreams;
};

// Made-up data of the given unpacked sizes (layouts 4,096 bytes), different for each zone.
Sonic2ZoneData MakeSonic2Zone(int zone, std::size_t patternBytes, std::size_t blockBytes,
                              std::size_t chunkBytes);

class Sonic2RomBuilder {
 public:
  static constexpr int kZones = 17;
  static constexpr uint32_t kLevelTable = 0x42594;
  static constexpr uint32_t kLayoutPointer = 0xE46E;
  static constexpr uint32_t kBumperLists[2] = {0x1781A, 0x1795E};
  static constexpr int kBumperZone = 12;

  // Every zone starts with small made-up data: 2,048 bytes of patterns, 2,000 of block
  // mappings (less than the 8,192 a zone may have), 4,096 of chunk mappings.
  Sonic2RomBuilder();

  // The header serial: the release ("-01") unless set otherwise.
  std::string serial = "GM 00001051-01";

  Sonic2ZoneData& Zone(int zone) { return zones_.at(zone); }
  RomPalette& Palette(int index) { return palettes_[index]; }
  std::array<uint16_t, 15>& CharacterPalette() { return character_; }
  RomLevel& Level(int zone, int act) { return levels_[{zone, act}]; }
  std::vector<RomBumper>& Bumpers(int act) { return bumpers_.at(act); }

  std::vector<uint8_t> Build();

  // Where the layouts' table and everything after it go; 0: right after the palettes. An
  // unchanged game keeps the table at 0x45A80 (kUnchangedLayoutTable).
  static constexpr uint32_t kUnchangedLayoutTable = 0x45A80;
  uint32_t layoutTableAt = 0;

  // Zones whose level table entry names another zone's patterns, blocks and chunks (zone ->
  // the zone whose streams it names), as Hill Top names Emerald Hill's. Such a zone's own data
  // is not laid out.
  std::map<int, int> artOf;
  // Kosinski streams put after the level set, each address written as the 32-bit value at its
  // key (an instruction's operand in the game).
  std::map<uint32_t, std::vector<uint8_t>> supplements;
  // Filled by Build(): where each supplement's stream is and how long it is.
  std::map<uint32_t, uint32_t> supplementAddress, supplementLength;

  // Filled by Build(): where each zone's packed streams are and how long they are.
  std::array<std::array<uint32_t, kSonic2Streams>, kZones> streamAddress{};
  std::array<std::array<uint32_t, kSonic2Streams>, kZones> streamLength{};
  std::map<int, uint32_t> paletteAddress;
  std::map<std::pair<int, int>, uint32_t> objectListAddress, ringListAddress;

 private:
  std::array<Sonic2ZoneData, kZones> zones_;
  std::map<int, RomPalette> palettes_;
  std::array<uint16_t, 15> character_{};
  std::map<std::pair<int, int>, RomLevel> levels_;
  std::array<std::vector<RomBumper>, 2> bumpers_;
};

}  // namespace tesselor::testing
