// The application on the demonstration ROM: start-up to the first presented frame (opening,
// unpacking the Sonic 2 level set, loading the definitions, reading the first level, one idle
// step), one idle step of the object editor over the level, and a read-all from the menu.
// They read the build's demonstration ROM, pictures and object lists (the demo_rom, pictures
// and object_lists targets).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/connect_hooks.h"
#include "app/data_dispatch.h"
#include "app/idle_frame.h"
#include "app/main_window_procedure.h"
#include "app/startup.h"
#include "display/display_build.h"
#include "support/scripted_platform.h"

namespace tesselor {
namespace {

// The build tree this program belongs to (bench/..).
std::filesystem::path BuildTree() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().parent_path();
}

StartOptions DemoOptions() {
  StartOptions options;
  options.executableDirectory = BuildTree() / "src" / "app";
  options.paths.romPath = (BuildTree() / "data" / "demo.bin").string();
  return options;
}

bool DemoBuilt(benchmark::State& state) {
  const StartOptions options = DemoOptions();
  if (std::filesystem::exists(options.paths.romPath) &&
      std::filesystem::exists(options.executableDirectory / "s2obj.lst")) {
    return true;
  }
  state.SkipWithError("build the demo_rom, pictures and object_lists targets first");
  return false;
}

// A program started on the demonstration ROM, active, in the object editor.
struct DemoProgram {
  testing::ScriptedPlatform platform;
  std::unique_ptr<Program> program = std::make_unique<Program>();
  std::unique_ptr<MainWindowProcedure> procedure;

  DemoProgram() { platform.desktopFormat = testing::DesktopFormatFor(kFormat32); }
  ~DemoProgram() { ReleaseDisplay(program->display); }

  bool Start() {
    ConnectProgramHooks(*program, platform);
    if (!StartUp(*program, platform, DemoOptions())) return false;
    procedure = std::make_unique<MainWindowProcedure>(*program, platform);
    procedure->OnActivate(true);
    return true;
  }
  void Step() {
    platform.now += kFrameInterval;
    procedure->OnIdle();
  }
};

void BM_StartUpToFirstFrame(benchmark::State& state) {
  if (!DemoBuilt(state)) return;
  for (auto _ : state) {
    DemoProgram demo;
    if (!demo.Start()) {
      state.SkipWithError("start-up failed");
      return;
    }
    demo.Step();
    benchmark::DoNotOptimize(demo.platform.lastDisplay->presentCount);
  }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

// The view over a stretch with ground, objects and rings, the mouse over the level, status on.
void BM_IdleStepObjectEditor(benchmark::State& state) {
  if (!DemoBuilt(state)) return;
  DemoProgram demo;
  if (!demo.Start()) {
    state.SkipWithError("start-up failed");
    return;
  }
  ViewState& view = demo.program->view;
  view.scrollX = 2048;
  view.scrollY = 128;
  demo.platform.cursor = {320 + 2, 240 + 2 + 20 + 18};  // the view's middle
  for (auto _ : state) demo.Step();
  state.counters["objects"] = demo.program->placement.objectCount;
}
BENCHMARK(BM_IdleStepObjectEditor)->Unit(benchmark::kMicrosecond);

// "&Read Data" > "&Rom" > "&All" > "Emerald Hill 1" on the demonstration ROM.
void BM_ReadAllFromMenu(benchmark::State& state) {
  if (!DemoBuilt(state)) return;
  DemoProgram demo;
  if (!demo.Start()) {
    state.SkipWithError("start-up failed");
    return;
  }
  const DataRequest request = *DecodeDataCommand(9611);
  for (auto _ : state) DispatchDataCommand(*demo.program, demo.platform, request);
}
BENCHMARK(BM_ReadAllFromMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tesselor
