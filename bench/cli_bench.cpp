// The command line on the demonstration ROM (17 zones of Sonic 2, both acts): `render --all`
// as a script runs it (opening, every level read, drawn whole by the level editor and written
// as PNG), and its two parts for one level, the drawing and the PNG encoding.
// They read the build's demonstration ROM, pictures and object lists (the demo_rom, pictures
// and object_lists targets).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/command_line.h"
#include "cli/level_picture.h"
#include "cli/session.h"
#include "render/png_file.h"

namespace tesselor {
namespace {

std::filesystem::path BuildTree() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().parent_path();
}
std::filesystem::path ProgramDirectory() {
  return BuildTree() / "src" / "app";
}
std::string DemoRom() {
  return (BuildTree() / "data" / "demo.bin").string();
}

bool DemoBuilt(benchmark::State& state) {
  if (std::filesystem::exists(DemoRom()) &&
      std::filesystem::exists(ProgramDirectory() / "s2obj.lst"))
    return true;
  state.SkipWithError("build the demo_rom, pictures and object_lists targets first");
  return false;
}

// `tesselor render DEMO --all -o FOLDER --quiet [--objects]`, once per iteration.
void RenderAll(benchmark::State& state, bool objects) {
  if (!DemoBuilt(state)) return;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tesselor-bench-" + std::to_string(getpid()));
  const std::string rom = DemoRom();
  const std::string out = folder.string();
  std::vector<const char*> argv = {"tesselor", "render",    rom.c_str(), "--all",
                                   "-o",       out.c_str(), "--quiet"};
  if (objects) argv.push_back("--objects");
  for (auto _ : state) {
    const auto code =
        cli::RunCommandLine(static_cast<int>(argv.size()), argv.data(), ProgramDirectory());
    if (code != 0) state.SkipWithError("render --all failed");
  }
  std::filesystem::remove_all(folder);
  constexpr int kDemoLevels = 34;
  state.counters["levels"] = kDemoLevels;
  state.counters["per_level"] =
      benchmark::Counter(static_cast<double>(kDemoLevels) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CliRenderAllDemoLevels(benchmark::State& state) {
  RenderAll(state, false);
}
void BM_CliRenderAllDemoLevelsWithObjects(benchmark::State& state) {
  RenderAll(state, true);
}
BENCHMARK(BM_CliRenderAllDemoLevels)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CliRenderAllDemoLevelsWithObjects)->Unit(benchmark::kMillisecond)->UseRealTime();

cli::SessionOptions DemoOptions() {
  cli::SessionOptions options;
  options.executableDirectory = ProgramDirectory();
  options.romPath = DemoRom();
  options.quiet = true;
  return options;
}

// One level of the demonstration ROM open, Emerald Hill 1.
struct OpenDemo {
  cli::Session session{DemoOptions()};
  bool opened = session.Open() && session.ReadLevel(session.levels().front()).empty();
};

void BM_CliDrawWholeLevel(benchmark::State& state) {
  if (!DemoBuilt(state)) return;
  OpenDemo demo;
  if (!demo.opened) return state.SkipWithError("the demonstration ROM did not open");
  cli::PictureOptions options;
  options.objects = state.range(0) != 0;
  for (auto _ : state) {
    const RgbImage image = cli::DrawLevelPicture(demo.session.program(), options);
    benchmark::DoNotOptimize(image.pixels.data());
  }
}
BENCHMARK(BM_CliDrawWholeLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CliEncodeWholeLevelPng(benchmark::State& state) {
  if (!DemoBuilt(state)) return;
  OpenDemo demo;
  if (!demo.opened) return state.SkipWithError("the demonstration ROM did not open");
  const RgbImage image = cli::DrawLevelPicture(demo.session.program(), {});
  for (auto _ : state) benchmark::DoNotOptimize(EncodePng(image).size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(image.pixels.size()));
}
BENCHMARK(BM_CliEncodeWholeLevelPng)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tesselor
