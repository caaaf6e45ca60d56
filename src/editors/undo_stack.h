// The level editor's undo stack: up to 19 painting strokes, each recording the layout cells it
// changed and what they held before, so that an undo puts a stroke's cells back.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "level/level_buffers.h"

namespace tesselor {

constexpr int kUndoRecords = 20;  // position 0 is scratch; 1 .. undoDepth hold strokes
constexpr int kMaxUndoDepth = kUndoRecords - 1;

// One stroke: the cells painted, in the order recorded, with their values from before.
struct StrokeRecord {
  uint8_t plane = 0;
  uint32_t count = 0;
  // Kept allocated when the stroke is undone or dropped, for a later stroke to reuse.
  std::vector<uint32_t> positions;
  std::vector<uint8_t> oldValues;
};

struct UndoStack {
  int32_t undoDepth = 0;  // strokes that can be undone, 0-19
  std::array<StrokeRecord, kUndoRecords> records;
};

// Starts a new stroke on `plane` with its first cell. With 19 strokes held the oldest is
// dropped and its record reused.
void BeginStroke(UndoStack& stack, uint8_t plane, uint32_t position, uint8_t oldValue);

// Adds a later frame's cell to the newest stroke. The first two cells are always recorded;
// after that a cell is recorded only when the frame changes it (`oldValue` differs from
// `newValue`), so holding the button still adds no more.
void AddToStroke(UndoStack& stack, uint8_t plane, uint32_t position, uint8_t oldValue,
                 uint8_t newValue);

// Restores the newest stroke's cells from the last recorded to the first, so a cell recorded
// twice ends with its value from before the stroke; nothing when no stroke is held. Cells that
// lie outside their plane are left alone.
void UndoStroke(UndoStack& stack, LevelBuffers& level);

// Forgets every stroke (after a new layout has been read).
void ClearUndoStack(UndoStack& stack);

}  // namespace tesselor
