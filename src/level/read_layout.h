// Reading a level's two layout planes from the ROM image (or, for Sonic 2, from the unpacked
// cache), and the scroll ranges that follow the new plane sizes.
//
//   sized rows (Sonic 1, Sonic 2 prototype): width - 1, height - 1, then height rows of width
//       bytes; the editor keeps at most a fixed number of columns and rows of it
//   header rows (Sonic 3 & Knuckles): four 16-bit sizes (foreground width, background width,
//       foreground height, background height; only their low bytes count), 128 bytes of row
//       pointers, then the foreground rows and the background rows
//   Sonic 2 cache: 16 rows of 256 bytes, 128 of the foreground then 128 of the background
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/view_state.h"
#include "level/level_buffers.h"
#include "level/level_context.h"

namespace tesselor {

struct LayoutPlane {
  std::vector<uint8_t> cells;  // row-major, width x height
  uint16_t width = 0;
  uint16_t height = 0;
};

// Cores: each checks every byte it reads and returns a fault instead of a partial plane.
ReadFault ReadSizedRowsPlane(std::span<const uint8_t> rom, uint32_t address, uint16_t maxColumns,
                             uint16_t maxRows, LayoutPlane& plane);
ReadFault ReadHeaderRowsPlanes(std::span<const uint8_t> rom, uint32_t address,
                               LayoutPlane (&planes)[2]);
// One act's layout from the cache.
void ReadSonic2CachePlanes(std::span<const uint8_t, 4096> layout, LayoutPlane (&planes)[2]);

// Replaces both planes of the level.
void SetLayoutPlanes(LayoutPlane (&planes)[2], LevelBuffers& level);

// The scroll bars' ranges for the current plane (the window shows 40 x 30 cells of 16 pixels),
// with the scroll position and both bars at 0.
void SetScrollRanges(ViewState& view, const LevelBuffers& level, uint16_t chunkSize);

void ReadLayout(LevelContext& context, int zone, int act);

}  // namespace tesselor
