// The state the level drawing routines work with, and the references a frame hands them.
#pragma once

#include <cstdint>

#include "common/game.h"
#include "common/screen_palette.h"
#include "common/view_state.h"
#include "display/display_state.h"
#include "level/level_buffers.h"
#include "render/pixel_value_table.h"

namespace tesselor {

// Bit 0 of a flip mirrors left-right, bit 1 top-bottom.
constexpr uint8_t kFlipX = 1;
constexpr uint8_t kFlipY = 2;

// Which block quarters a drawing pass draws.
enum PriorityFilter : uint8_t { kLowPriority = 0, kHighPriority = 1, kBothPriorities = 2 };

// Left as the last drawing call set it; callers set what they need before drawing.
struct DrawState {
  uint8_t patternFlip = 0;     // flip of the pattern being drawn
  uint8_t blockFlip = 0;       // flip of the block being drawn
  uint8_t paletteOffset = 0;   // 16 x the palette line of the pattern being drawn
  uint8_t priorityFilter = 0;  // a PriorityFilter
  // The clip rectangle, bounds inclusive. Only the tile editor changes it, around its chunk
  // window.
  int32_t clipLeft = 0;
  int32_t clipRight = kScreenWidth - 1;
  int32_t clipTop = 0;
  int32_t clipBottom = kScreenHeight - 1;
  // The layout cell (width x row + column) a plane drawing or a cursor routine visited last.
  int32_t mapIndex = 0;
  PixelValueTable pixelValues;  // kept by the drawing loops
};

// What the level drawing routines read: handed over by the frame function of an editor.
struct DrawContext {
  DrawState& draw;
  const DisplayState& display;
  const ScreenPalette& screenPalette;
  const LevelBuffers& level;
  const GameState& game;  // chunkSize
  const ViewState& view;  // editorMode, scrollX, scrollY, currentPlane
};

}  // namespace tesselor
