#include "files/save_state_level.h"

#include <cstdio>

#include "common/hex_text.h"
#include "files/save_state_layout.h"

namespace tesselor {
namespace {

// The game mode byte: RAM 0xFFF600, in the state's copy of work RAM.
constexpr uint32_t kGameMode = state_offsets::kWorkRam + 0xF600;
// Bit 7 is set while a level's title card shows; the rest is the mode.
constexpr uint8_t kTitleCardFlag = 0x80;

struct GameModeName {
  uint8_t mode;
  const char* name;
};
// The modes the Mega Drive Sonic games share (Sonic 1, Sonic 2, Sonic 3 & Knuckles).
constexpr GameModeName kGameModes[] = {
    {0x00, "the Sega screen"}, {0x04, "the title screen"}, {0x08, "a demo"},
    {0x0C, "a level"},         {0x10, "a special stage"},  {0x14, "the continue screen"},
};
constexpr uint8_t kDemoMode = 0x08;
constexpr uint8_t kLevelMode = 0x0C;

std::string DescribeMode(uint8_t gameMode) {
  const uint8_t mode = gameMode & ~kTitleCardFlag;
  for (const GameModeName& known : kGameModes)
    if (known.mode == mode) return HexDigits(gameMode, 2) + " (" + known.name + ")";
  return HexDigits(gameMode, 2) + " (no mode the game has)";
}

}  // namespace

std::optional<StateLevel> ReadStateLevel(std::span<const uint8_t> state) {
  const uint32_t zone = SaveStateOffset(state, state_offsets::kZone);
  const uint32_t act = SaveStateOffset(state, state_offsets::kAct);
  const uint32_t mode = SaveStateOffset(state, kGameMode);
  if (state.size() <= zone || state.size() <= act || state.size() <= mode) return std::nullopt;
  return StateLevel{state[zone], state[act], state[mode]};
}

bool InLevelPlay(uint8_t gameMode) {
  const uint8_t mode = gameMode & ~kTitleCardFlag;
  return mode == kLevelMode || mode == kDemoMode;
}

std::string DoubtAboutStateLevel(const StateLevel& level,
                                 const std::function<bool(int zone, int act)>& levelExists) {
  std::string doubts;
  if (!InLevelPlay(level.gameMode))
    doubts += "- its game mode is " + DescribeMode(level.gameMode) + ", not a level in play;\n";
  if (levelExists && !levelExists(level.zone, level.act)) {
    doubts += "- its zone and act (" + std::to_string(level.zone) + ", " +
              std::to_string(level.act) + ") name no level of this game;\n";
  }
  if (doubts.empty()) return {};
  return "This save-state does not look like one saved in a level:\n" + doubts +
         "A state copied while the emulator was still running can be cut short, with zeros "
         "where the game keeps these. The level read from it may not be the one it was saved "
         "in.";
}

}  // namespace tesselor
