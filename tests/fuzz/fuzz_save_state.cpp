// An emulator save-state file: loading it as the program does (through a file), then every
// save-state reader of every cartridge game on it.
#include "common/game.h"
#include "files/save_state.h"
#include "fuzz_support.h"
#include "level/read_state.h"
#include "support/level_fixture.h"
#include "support/temp_dir.h"

namespace tesselor::fuzz {

TESSELOR_FUZZ_TARGET(input) {
  static const testing::TempDir directory;
  static const std::string path = directory.File("fuzz.gs0");
  testing::WriteFileBytes(path, Copy(input));
  testing::LevelFixture f;
  if (LoadSaveState(f.files, path, f.platform) != SaveStateLoad::kLoaded) return;
  for (int32_t game : {kSonic1, kSonic2Prototype, kSonic2, kSonic3K, kSonicCd, kPcCollection}) {
    f.game.currentGame = game;
    ReadStateData(f.context, LevelDataKind::kAll);
    Require(f.level->patternDataSize <= f.level->patternPixels.size() / 2, "pattern data fits");
  }
}

}  // namespace tesselor::fuzz
