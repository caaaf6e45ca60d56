// A Sonic 1 cartridge image of either revision with its level art where the game keeps it: the
// level headers and pattern-load cue table at the revision's addresses, and made-up Nemesis art,
// Enigma block mappings and Kosinski chunk mappings behind them (no game data). The palettes,
// layouts, objects and starts come from a CartridgeRomBuilder of the same revision, whose tables
// are at that revision's addresses; a revision 1 image holds code where revision 0 has them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "support/game_rom_builder.h"

namespace tesselor::testing {

// One entry of a cue list: patterns (32 bytes each, as video memory holds them) and the
// video-memory byte address they go to.
struct Sonic1CueArt {
  std::vector<uint8_t> patterns;
  uint16_t videoAddress = 0;
};

// A zone's art as the game uses it, before packing.
struct Sonic1ZoneArt {
  std::vector<Sonic1CueArt> firstCue, secondCue;
  std::vector<uint16_t> blockWords;  // four a block
  std::vector<uint16_t> chunkWords;  // 256 a chunk
};

inline constexpr int kSonic1ArtZones = 7;  // the six zones and the ending

// Made-up art for `zone`: main patterns at 0, object art at pattern 0x200, the second cue's
// patterns at 0x1CD and one of them over the object art, a few blocks and chunks.
Sonic1ZoneArt MakeSonic1ZoneArt(int zone);

// Where a revision keeps its tables.
struct Sonic1TableAddresses {
  const char* serial;
  uint32_t levelHeaders, cueTable, greenHillCues;
};
const Sonic1TableAddresses& Sonic1Tables(int revision);

class Sonic1RomBuilder {
 public:
  explicit Sonic1RomBuilder(int revision);
  CartridgeRomBuilder& Cartridge() { return cartridge_; }
  Sonic1ZoneArt& Zone(int zone) { return zones_.at(zone); }
  // The 512 KB image.
  std::vector<uint8_t> Build();

  // Filled by Build().
  std::array<std::array<uint8_t, 2>, kSonic1ArtZones> cueNumbers{};
  std::array<std::array<uint32_t, 2>, kSonic1ArtZones> cueListAddress{};
  std::array<uint32_t, kSonic1ArtZones> blockAddress{}, chunkAddress{};
  std::array<uint32_t, kSonic1ArtZones> firstArtAddress{};  // the first cue's first stream
  const Sonic1TableAddresses& tables() const { return Sonic1Tables(revision_); }

 private:
  int revision_;
  CartridgeRomBuilder cartridge_;
  std::array<Sonic1ZoneArt, kSonic1ArtZones> zones_;
};

}  // namespace tesselor::testing
