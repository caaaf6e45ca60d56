// What an emulator save-state says about the level it was saved in: the zone and act bytes and
// the game mode. A state copied while the emulator still ran can be cut short (BlastEm writes
// the last 4 KB of work RAM only when it exits), and then these bytes are zeros, which reads as
// the first level of the game. The check below tells such a state from one saved in play.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace tesselor {

struct StateLevel {
  uint8_t zone = 0;
  uint8_t act = 0;
  uint8_t gameMode = 0;  // RAM 0xFFF600 in every cartridge game
};

// Null when the state does not reach the bytes.
std::optional<StateLevel> ReadStateLevel(std::span<const uint8_t> state);

// True when the game is running a level (or its demo), its title card included.
bool InLevelPlay(uint8_t gameMode);

// Empty when the state was saved in a level in play that `levelExists` names (unset: any zone
// and act); else a warning that names each thing that looks wrong.
std::string DoubtAboutStateLevel(const StateLevel& level,
                                 const std::function<bool(int zone, int act)>& levelExists);

}  // namespace tesselor
