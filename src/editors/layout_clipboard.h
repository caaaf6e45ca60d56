// Rectangles of layout cells: copying them out of a plane, clearing them and pasting a copy
// back anywhere. The copy keeps the game it came from, since a chunk number only means the
// same chunk within one game; within a game it can go into any level and either plane.
#pragma once

#include <cstdint>
#include <vector>

#include "common/game.h"
#include "level/level_buffers.h"

namespace tesselor {

// Cells [column, column + width) x [row, row + height).
struct CellRect {
  int32_t column = 0;
  int32_t row = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t Area() const { return width * height; }
  friend bool operator==(const CellRect&, const CellRect&) = default;
};

struct LayoutClipboard {
  GameId game = GameId::kNoGame;  // the game the cells were copied in; kNoGame while empty
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> cells;  // row-major, width x height
  bool Empty() const { return cells.empty(); }
};

// The rectangle with corners at two cells (either order), cut to the cells the plane has;
// empty (width 0) when none of it lies in the plane.
CellRect RectBetween(int32_t column0, int32_t row0, int32_t column1, int32_t row1,
                     const LevelBuffers& level, int plane);

// The cells of `rect` in `plane`; the rectangle must lie in the plane (RectBetween's).
LayoutClipboard CopyCells(const LevelBuffers& level, int plane, const CellRect& rect, GameId game);

// Sets every cell of `rect` that lies in the plane to `value`.
void FillCells(LevelBuffers& level, int plane, const CellRect& rect, uint8_t value);

// Writes the copy with its top-left cell at (column, row); cells falling outside the plane are
// left out.
void PasteCells(LevelBuffers& level, int plane, const LayoutClipboard& clip, int32_t column,
                int32_t row);

}  // namespace tesselor
