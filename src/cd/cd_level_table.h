// Where the data of each Sonic CD level lies inside its files. Nothing in the files says where:
// the offsets are fixed per level and, in the PC level files ("dll11A.dll"), per build of the
// PC executable.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace tesselor {

struct CdLevelOffsets {
  uint32_t palette = 0;  // 64 colours
  uint32_t layout = 0;   // plane A, then plane B
  uint32_t objects = 0;  // 8-byte object entries up to the end mark
  friend bool operator==(const CdLevelOffsets&, const CdLevelOffsets&) = default;
};

// The two known builds of the PC executable: 0 carries "DINOWAVE", 1 is the 115,712-byte
// build carrying "SONICCD".
constexpr int kCdBuildCount = 2;

struct CdLevelRow {
  uint8_t zone;  // 1, 3-8 (the game has no zone 2)
  uint8_t act;   // 1-3
  char period;   // 'A' present, 'B' past, 'C' good future, 'D' bad future; act 3 has C and D
  CdLevelOffsets build[kCdBuildCount];
};

// Every level of the game, 70 rows.
std::span<const CdLevelRow> CdLevelRows();

// The offsets in the PC level file of a level and build; nullopt for a level the game does not
// have (or a build other than 0 and 1).
std::optional<CdLevelOffsets> FindCdLevelOffsets(int zone, int act, int period, int build);

// Whether the offsets in a Mega-CD level module ("R11A__.MMD") are wanted for reading or for
// writing.
enum class CdModuleAccess : uint8_t { kRead, kWrite };

// The offsets in a level module, where they are known: zone 1 act 1 Present, and for reading
// zone 1 act 1 Past, which keeps its data at the same places. The layout offset is that of plane
// A's rows; its two size bytes lie just before it.
std::optional<CdLevelOffsets> FindCdModuleOffsets(int zone, int act, int period,
                                                  CdModuleAccess access);

}  // namespace tesselor
