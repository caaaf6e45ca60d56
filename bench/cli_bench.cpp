// The command line on the demonstration ROM (17 zones of Sonic 2, both acts): `render --all`
// as a script runs it (opening, every level read, drawn whole by the level editor and written
// as PNG), and its two parts for one level, the drawing and the PNG encoding.
// They read the build's demonstration ROM, pictures and object lists (the demo_rom, pictures
// and object_lists targets).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
  size_t fileBytes = 0;
  for (auto _ : state) {
    fileBytes = EncodePng(image).size();
    benchmark::DoNotOptimize(fileBytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(image.pixels.size()));
  state.counters["file_bytes"] = static_cast<double>(fileBytes);
}
BENCHMARK(BM_CliEncodeWholeLevelPng)->Unit(benchmark::kMillisecond);

// The reference for the same pixels: ImageMagick's `convert` from raw RGB to PNG with its own
// choices (palette and bit depth, filters, zlib level). Its time includes starting the program
// and reading the raw file. Debian's policy caps pictures at 16,000 pixels a side, so the
// benchmark gives it a policy of its own.
void BM_ImageMagickWholeLevelPng(benchmark::State& state) {
  if (!DemoBuilt(state)) return;
  if (std::system("command -v convert >/dev/null 2>&1") != 0)
    return state.SkipWithError("ImageMagick's convert is not installed");
  OpenDemo demo;
  if (!demo.opened) return state.SkipWithError("the demonstration ROM did not open");
  const RgbImage image = cli::DrawLevelPicture(demo.session.program(), {});
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tesselor-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  {
    std::ofstream policy(dir / "policy.xml");
    policy << "<policymap>\n"
              "  <policy domain=\"resource\" name=\"width\" value=\"1MP\"/>\n"
              "  <policy domain=\"resource\" name=\"height\" value=\"1MP\"/>\n"
              "  <policy domain=\"resource\" name=\"area\" value=\"4GP\"/>\n"
              "  <policy domain=\"resource\" name=\"memory\" value=\"4GiB\"/>\n"
              "  <policy domain=\"resource\" name=\"map\" value=\"8GiB\"/>\n"
              "</policymap>\n";
    std::ofstream raw(dir / "level.rgb", std::ios::binary);
    raw.write(reinterpret_cast<const char*>(image.pixels.data()),
              static_cast<std::streamsize>(image.pixels.size()));
  }
  const std::string command = "MAGICK_CONFIGURE_PATH='" + dir.string() + "' convert -size " +
                              std::to_string(image.width) + "x" + std::to_string(image.height) +
                              " -depth 8 'rgb:" + (dir / "level.rgb").string() + "' '" +
                              (dir / "level.png").string() + "'";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("convert failed");
      break;
    }
  }
  std::error_code error;
  state.counters["file_bytes"] =
      static_cast<double>(std::filesystem::file_size(dir / "level.png", error));
  std::filesystem::remove_all(dir, error);
}
BENCHMARK(BM_ImageMagickWholeLevelPng)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tesselor
