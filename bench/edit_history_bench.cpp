// The edit history: a level editor stroke of 1,000 cells recorded (each cell noted as it is
// painted, the step made at the release) and undone and redone; and the cost of one tile editor
// click, which watches the patterns, blocks, chunks and palette (about 800 KB) for one changed
// pixel.
#include <benchmark/benchmark.h>

#include <memory>

#include "editors/edit_history.h"

namespace tesselor {
namespace {

constexpr int kPlaneWidth = 256;
constexpr int kPlaneHeight = 64;
constexpr int kStrokeCells = 1000;

struct HistoryScene {
  HistoryScene() : level(new LevelBuffers()), placements(new PlacementList()) {
    level->layoutPlanes[0].assign(kPlaneWidth * kPlaneHeight, 0);
    history.Bind(EditedLevel{level.get(), placements.get(), &palette});
  }
  // 1,000 cells spread over the plane, every 16th, as a long winding stroke leaves them.
  void Stroke(uint8_t value) {
    history.Begin({EditTarget::kLayoutA});
    for (int i = 0; i < kStrokeCells; ++i) {
      history.WillChange(EditTarget::kLayoutA, 16 * i);
      level->layoutPlanes[0][16 * i] = value;
    }
    history.Commit();
  }
  std::unique_ptr<LevelBuffers> level;
  std::unique_ptr<PlacementList> placements;
  ScreenPalette palette{};
  EditHistory history;
};

void BM_RecordStroke1000Cells(benchmark::State& state) {
  HistoryScene scene;
  uint8_t value = 1;
  for (auto _ : state) {
    scene.Stroke(value++);
    if (scene.history.UndoCount() > 64) scene.history.Clear();
  }
}
BENCHMARK(BM_RecordStroke1000Cells);

void BM_UndoAndRedoStroke1000Cells(benchmark::State& state) {
  HistoryScene scene;
  scene.Stroke(7);
  for (auto _ : state) {
    scene.history.Undo();
    scene.history.Redo();
  }
  benchmark::DoNotOptimize(scene.level->layoutPlanes[0][0]);
}
BENCHMARK(BM_UndoAndRedoStroke1000Cells);

void BM_TileEditorClickOnePixel(benchmark::State& state) {
  HistoryScene scene;
  uint8_t value = 1;
  for (auto _ : state) {
    scene.history.Begin(
        {EditTarget::kPatterns, EditTarget::kBlocks, EditTarget::kChunks, EditTarget::kPalette});
    scene.history.WillChange(EditTarget::kPatterns, 12345);
    scene.level->patternPixels[12345] = value++;
    scene.history.Commit();
    if (scene.history.UndoCount() > 64) scene.history.Clear();
  }
}
BENCHMARK(BM_TileEditorClickOnePixel);

// What one recorded edit holds, for edits of 1, 100 and 10,000 cells of a 256 x 256 plane,
// every fifth cell: record_bytes is the history's size after the one step, per_cell that over
// the cells changed. The time is that of recording the step.
constexpr int kWidePlane = 256 * 256;
constexpr int kCellStride = 5;

void BM_RecordEditOfCells(benchmark::State& state) {
  HistoryScene scene;
  scene.level->layoutPlanes[0].assign(kWidePlane, 0);
  const int cells = static_cast<int>(state.range(0));
  uint8_t value = 1;
  std::size_t recordBytes = 0;
  for (auto _ : state) {
    scene.history.Begin({EditTarget::kLayoutA});
    for (int i = 0; i < cells; ++i) {
      scene.history.WillChange(EditTarget::kLayoutA, kCellStride * i);
      scene.level->layoutPlanes[0][kCellStride * i] = value;
    }
    scene.history.Commit();
    recordBytes = scene.history.Bytes();
    scene.history.Clear();
    if (++value == 0) value = 1;
  }
  state.counters["record_bytes"] = static_cast<double>(recordBytes);
  state.counters["per_cell"] = static_cast<double>(recordBytes) / cells;
}
BENCHMARK(BM_RecordEditOfCells)->Arg(1)->Arg(100)->Arg(10000);

}  // namespace
}  // namespace tesselor
