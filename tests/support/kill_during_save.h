// Helpers of the tests that save files on disk: patterned bytes, the folder's entries, and a save
// run in a child process killed at one step of a set save.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "common/file_set.h"
#include "support/temp_dir.h"

namespace tesselor::testing {

inline std::vector<uint8_t> PatternedBytes(std::size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 13 + seed);
  return bytes;
}

inline std::size_t EntriesIn(const TempDir& dir) {
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator(dir.path()), {}));
}

// Runs `save` in a child process that is killed as it reaches step `kill` (0-based) of a set
// save, and waits for it; the test fails unless the child was killed.
inline void SaveKilledAtStep(int kill, const std::function<void()>& save) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int seen = 0;
    SetFileSetHookForTesting([&](FileSetStep, std::size_t) {
      if (seen++ == kill) ::raise(SIGKILL);
    });
    save();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "killed before step " << kill;
}

}  // namespace tesselor::testing
