// How each game is recognised: one row per cartridge header serial, and the markers of the PC
// executables. What each game is lives in common/game_description.h.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/game.h"

namespace tesselor {

// Cartridge header serials (14 characters at 0x180, spaces included), compared first to last.
struct SerialEntry {
  std::string_view serial;
  GameId game;
};

inline constexpr SerialEntry kSerialTable[] = {
    {"GM 00001009-00", GameId::kSonic1},  {"GM 00004049-01", GameId::kSonic2Prototype},
    {"GM 00001051-00", GameId::kSonic2},  {"GM 00001051-01", GameId::kSonic2},
    {"GM 00001051-02", GameId::kSonic2},  {"GM MK-1563 -00", GameId::kSonic3K},
    {"GM MK-4407 -00", GameId::kSonicCd},  // the Mega-CD disc image
};

// Markers inside the PC executables.
struct ExecutableMarker {
  uint32_t offset;
  std::string_view text;
  uint32_t fileSize;  // the only size the marker is looked for in; 0 for any size
};

// Sonic CD for PC, the build that carries "DINOWAVE".
inline constexpr ExecutableMarker kDinowaveMarker{934, "DINOWAVE", 0};
// Sonic CD for PC, the 115,712-byte build.
inline constexpr ExecutableMarker kSonicCdMarker{100'904, "SONICCD", 115'712};
// The Sonic & Knuckles Collection's 5,510,144-byte executable.
inline constexpr ExecutableMarker kCollectionMarker{5'509'138, "Soncc3K", 5'510'144};

// True when the marker's text stands at its offset (and the file has the marker's size).
bool HasMarker(std::span<const uint8_t> bytes, const ExecutableMarker& marker);

}  // namespace tesselor
