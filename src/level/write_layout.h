// Writing a level's two layout planes back: in place into the ROM image for Sonic 1, the Sonic 2
// prototype and Sonic 3 & Knuckles (the formats of read_layout.h), into the unpacked cache and
// then the re-laid level set for Sonic 2.
//
// A ROM layout keeps the size its header gives: a plane of another size is written only where
// the plane and the header's rows and columns overlap (and, for the sized rows, within the
// columns and rows the editor reads); the other bytes keep what they hold.
#pragma once

#include <cstdint>
#include <span>

#include "level/level_buffers.h"
#include "level/sonic2_cache.h"
#include "level/write_context.h"

namespace tesselor {

inline constexpr const char* kWritingLayout = "please wait, writing layout      ";

// One plane of the level buffers, as the writers read it.
struct PlaneView {
  std::span<const uint8_t> cells;  // row-major, width x height
  uint16_t width = 0;
  uint16_t height = 0;
  // Whether (x, row) lies inside the plane (and inside its buffer).
  bool Holds(uint32_t x, uint32_t row) const {
    return x < width && row < height && std::size_t{row} * width + x < cells.size();
  }
  uint8_t At(uint32_t x, uint32_t row) const { return cells[std::size_t{row} * width + x]; }
};
PlaneView Plane(const LevelBuffers& level, int plane);

// Cores: each checks every byte it writes first; on a fault the image is unchanged.
// `addresses` are the foreground's and the background's sized-rows layouts.
WriteFault WriteSizedRowsPlanes(std::span<uint8_t> rom, const uint32_t (&addresses)[2],
                                uint16_t maxColumns, uint16_t maxRows,
                                const PlaneView (&planes)[2]);
WriteFault WriteHeaderRowsPlanes(std::span<uint8_t> rom, uint32_t address,
                                 const PlaneView (&planes)[2]);
// Both planes over one act's unpacked layout (16 rows of 128 foreground and 128 background
// bytes); cells outside a plane keep their bytes.
void WriteSonic2CachePlanes(const PlaneView (&planes)[2], std::span<uint8_t, 4096> layout);

void WriteLayout(WriteContext& context, int zone, int act);

}  // namespace tesselor
