// What the fuzz targets share: a platform whose message boxes and dialogs answer at once and
// whose ending of the program returns to the target instead, and a check that aborts (so that
// libFuzzer keeps the input) when a property of the code under test fails.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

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

inline std::vector<uint8_t> Copy(std::span<const uint8_t> bytes) {
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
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
