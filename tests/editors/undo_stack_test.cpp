#include "editors/undo_stack.h"

#include <gtest/gtest.h>

#include <memory>

namespace tesselor {
namespace {

struct UndoStackTest : ::testing::Test {
  UndoStackTest() : level(std::make_unique<LevelBuffers>()) {
    for (int plane = 0; plane < 2; ++plane) level->layoutPlanes[plane].assign(16, 0);
  }
  // A stroke painting `value` into the cells listed, each recorded as the editor records it.
  void Stroke(uint8_t plane, std::initializer_list<uint32_t> cells, uint8_t value) {
    bool first = true;
    for (uint32_t cell : cells) {
      uint8_t& v = level->layoutPlanes[plane][cell];
      if (first) {
        BeginStroke(stack, plane, cell, v);
      } else {
        AddToStroke(stack, plane, cell, v, value);
      }
      first = false;
      v = value;
    }
  }
  UndoStack stack;
  std::unique_ptr<LevelBuffers> level;
};

TEST_F(UndoStackTest, UndoRestoresCellsInReverseSoARepeatedCellGetsItsFirstValue) {
  level->layoutPlanes[0][3] = 7;
  Stroke(0, {3, 3, 4, 3}, 9);
  // The first two are recorded whatever they hold; after that only cells the frame changes.
  EXPECT_EQ(stack.records[1].count, 3u);
  UndoStroke(stack, *level);
  EXPECT_EQ(level->layoutPlanes[0][3], 7);
  EXPECT_EQ(level->layoutPlanes[0][4], 0);
  EXPECT_EQ(stack.undoDepth, 0);
}

TEST_F(UndoStackTest, TwentiethStrokeDropsTheFirstAndReusesItsRecord) {
  for (uint8_t i = 0; i < 20; ++i) Stroke(0, {i % 16u}, static_cast<uint8_t>(i + 1));
  EXPECT_EQ(stack.undoDepth, kMaxUndoDepth);
  for (int i = 0; i < 25; ++i) UndoStroke(stack, *level);
  EXPECT_EQ(stack.undoDepth, 0);
  // Strokes 2-20 are undone (cells 1-15 and 0-3 again); stroke 1 painted cell 0 with 1 and
  // stroke 17 painted it with 17 over that: undoing 17 puts back 1, which stays.
  EXPECT_EQ(level->layoutPlanes[0][0], 1);
  for (int cell = 1; cell < 16; ++cell) EXPECT_EQ(level->layoutPlanes[0][cell], 0) << cell;
}

TEST_F(UndoStackTest, UndoWithNothingHeldChangesNothing) {
  level->layoutPlanes[0][2] = 5;
  UndoStroke(stack, *level);
  EXPECT_EQ(stack.undoDepth, 0);
  EXPECT_EQ(level->layoutPlanes[0][2], 5);
}

TEST_F(UndoStackTest, UndoWritesTheStrokesOwnPlane) {
  Stroke(1, {2, 5}, 4);
  UndoStroke(stack, *level);
  EXPECT_EQ(level->layoutPlanes[1][2], 0);
  EXPECT_EQ(level->layoutPlanes[1][5], 0);
}

TEST_F(UndoStackTest, CellsOutsideASmallerPlaneAreLeftAlone) {
  Stroke(0, {15}, 3);
  level->layoutPlanes[0].assign(4, 8);
  UndoStroke(stack, *level);
  EXPECT_EQ(level->layoutPlanes[0], std::vector<uint8_t>(4, 8));
}

TEST_F(UndoStackTest, ClearForgetsEveryStroke) {
  Stroke(0, {1}, 3);
  Stroke(0, {2}, 3);
  ClearUndoStack(stack);
  UndoStroke(stack, *level);
  EXPECT_EQ(level->layoutPlanes[0][1], 3);
  EXPECT_EQ(level->layoutPlanes[0][2], 3);
}

}  // namespace
}  // namespace tesselor
