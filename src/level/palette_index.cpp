#include "level/palette_index.h"

#include <array>

namespace tesselor {
namespace {

// The first four palette entries are the title screens' and the characters'; the zones follow.
constexpr uint16_t kFirstZonePalette = 4;

// Sonic 3 & Knuckles palette indices of zones 14-23 (act 0, act 1); the zones below take
// zone x 2 + act + 10, but for the first act of the first zone.
constexpr std::array<std::array<uint16_t, 2>, 10> kS3KLateZonePalettes{{
    {38, 38},
    {40, 40},
    {52, 52},
    {53, 53},
    {54, 54},
    {51, 51},
    {55, 55},
    {56, 56},
    {62, 63},
    {64, 64},
}};
constexpr int kS3KFirstLateZone = 14;
constexpr int kS3KZoneCount = 24;
constexpr uint16_t kS3KFirstLevelPalette = 42;

}  // namespace

std::optional<uint16_t> Sonic1PaletteIndex(int zone, int act) {
  if (zone == 1 && act == 3) return 12;  // Scrap Brain 3 runs in Labyrinth's water
  if (zone == 5 && act >= 1) return 14;  // the later acts of Scrap Brain
  return static_cast<uint16_t>(zone + kFirstZonePalette);
}

std::optional<uint16_t> Sonic2PaletteIndex(int zone, int act) {
  return static_cast<uint16_t>(zone + kFirstZonePalette);
}

std::optional<uint16_t> Sonic3KPaletteIndex(int zone, int act) {
  if (zone < 0 || zone >= kS3KZoneCount) return std::nullopt;
  if (zone == 0 && act == 0) return kS3KFirstLevelPalette;
  if (zone >= kS3KFirstLateZone) return kS3KLateZonePalettes[zone - kS3KFirstLateZone][act ? 1 : 0];
  return static_cast<uint16_t>(zone * 2 + act + 10);
}

}  // namespace tesselor
