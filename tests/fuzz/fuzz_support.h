// What the fuzz targets share: a platform whose message boxes and dialogs answer at once and
// whose ending of the program returns to the target instead, and a check that aborts (so that
// libFuzzer keeps the input) when a property of the code under test fails.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "support/level_fixture.h"
#include "support/scripted_platform.h"

namespace tesselor::fuzz {

// Thrown in place of ending the process: an unusable file ends the program, which is a
// refusal, not a fault.
struct ProgramEnded {
  int exitCode;
};

class FuzzPlatform : public testing::ScriptedPlatform {
 public:
  [[noreturn]] void ExitProcess(int exitCode) override { throw ProgramEnded{exitCode}; }
};

// Aborts with `what` when `holds` is false.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// Byte buffers of the files the last run loaded, kept with their capacity. The ROM targets load an
// image of several megabytes a run: a fresh vector faulted in all its pages again, which under
// AddressSanitizer (whose large blocks are mapped and unmapped each time) cost a quarter of the
// run.
inline std::vector<std::vector<uint8_t>>& SpareBuffers() {
  static std::vector<std::vector<uint8_t>> spare;
  return spare;
}

// Puts a buffer back as a new one is, by copying over it rather than making a new one: a fresh
// buffer of megabytes a run was mapped and faulted in anew each time.
template <typename T>
void PutBackEmpty(T& buffer) {
  static const auto empty = std::make_unique<const T>();
  buffer = *empty;
}

// One buffer of type T for every run, put back as a new one is.
template <typename T>
T& Emptied() {
  static const auto buffer = std::make_unique<T>();
  PutBackEmpty(*buffer);
  return *buffer;
}

// The level readers' fixture, emptied for this run. One fixture serves every run: a new one a run
// would map and fault in megabytes of fresh pages, which under AddressSanitizer took most of the
// run's time. Every part is put back as a new fixture has it, so a run does not depend on the
// runs before it.
inline testing::LevelFixture& EmptiedFixture() {
  static const auto fixture = std::make_unique<testing::LevelFixture>();
  testing::LevelFixture& f = *fixture;
  for (LoadedFile& file : f.files.loadedFiles) {
    if (file.data.capacity() != 0 && SpareBuffers().size() < 4) {
      SpareBuffers().push_back(std::move(file.data));
    }
  }
  f.files = LoadedFileTable{};
  f.game = GameState{};
  f.view = ViewState{};
  PutBackEmpty(*f.level);
  PutBackEmpty(*f.s2);
  PutBackEmpty(*f.placements);
  f.palette = ScreenPalette{};
  f.platform = testing::ScriptedPlatform{};
  return f;
}

// The bytes in a buffer of their own, a spare one when a run left one.
inline std::vector<uint8_t> Copy(std::span<const uint8_t> bytes) {
  std::vector<uint8_t> copy;
  if (!SpareBuffers().empty()) {
    copy = std::move(SpareBuffers().back());
    SpareBuffers().pop_back();
  }
  copy.assign(bytes.begin(), bytes.end());
  return copy;
}

// libFuzzer's entry point, taking the input as a span.
#define TESSELOR_FUZZ_TARGET(input)                                         \
  static void FuzzOne(std::span<const uint8_t> input);                      \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
    FuzzOne(std::span<const uint8_t>(data, size));                          \
    return 0;                                                               \
  }                                                                         \
  static void FuzzOne(std::span<const uint8_t> input)

}  // namespace tesselor::fuzz
