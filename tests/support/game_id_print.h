// Games in failure messages and in recorded calls: by name ("Sonic 2") through operator<<, which
// gtest finds through GameId's namespace, or by identifier number through GameNumber.
#pragma once

#include <cstdint>
#include <ostream>

#include "common/game.h"
#include "common/game_description.h"

namespace tesselor {

constexpr int32_t GameNumber(GameId game) {
  return static_cast<int32_t>(game);
}

inline std::ostream& operator<<(std::ostream& out, GameId game) {
  if (const GameDescription* description = FindGameDescription(game))
    return out << description->name;
  if (game == GameId::kNoGame) return out << "no game";
  return out << "game " << GameNumber(game);  // an identifier no description has
}

}  // namespace tesselor
