// The edit history: a level editor stroke of 1,000 cells recorded (snapshot at the press,
// comparison at the release) and undone and redone; and the cost of one tile editor click,
// which watches the patterns, blocks, chunks and palette (about 800 KB) for one changed pixel.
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
    for (int i = 0; i < kStrokeCells; ++i) level->layoutPlanes[0][16 * i] = value;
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
    scene.level->patternPixels[12345] = value++;
    scene.history.Commit();
    if (scene.history.UndoCount() > 64) scene.history.Clear();
  }
}
BENCHMARK(BM_TileEditorClickOnePixel);

}  // namespace
}  // namespace tesselor
