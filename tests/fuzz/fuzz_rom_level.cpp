// The ROM level readers of one cartridge game (TESSELOR_FUZZ_GAME), driven by a mutated ROM
// image: the first byte of the input picks the zone and act, the rest is the image. Sonic 2's
// whole level set is unpacked into the cache first, as opening its ROM does.
#include "common/game.h"
#include "files/sonic1_rom.h"
#include "fuzz_support.h"
#include "level/fill_sonic2_cache.h"
#include "level/read_level.h"

namespace tesselor::fuzz {
namespace {

constexpr GameId kGame = TESSELOR_FUZZ_GAME;

// Zones and acts a level number may name: more than any game has, so that numbers past the
// tables are read too.
constexpr int kZones = 32;
constexpr int kActs = 4;

}  // namespace

TESSELOR_FUZZ_TARGET(input) {
  if (input.empty()) return;
  const int zone = input[0] % kZones;
  const int act = input[0] / kZones % kActs;
  testing::LevelFixture& f = EmptiedFixture();
  f.LoadRom(kGame, Copy(input.subspan(1)));
  // Opening a Sonic 1 image recognises its revision, which lets the level art come from the ROM.
  if (kGame == GameId::kSonic1)
    f.game.sonic1Revision = static_cast<int8_t>(RecogniseSonic1(input.subspan(1)));
  if (kGame == GameId::kSonic2) FillSonic2Cache(f.context);
  ReadLevel(f.context, zone, act);
  Require(f.level->patternDataSize <= f.level->patternPixels.size() / 2, "pattern data fits");
}

}  // namespace tesselor::fuzz
