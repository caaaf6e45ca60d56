// Small fixtures shared by the files suite: PC executables carrying (or not) the markers the
// editor looks for, emulator save-states, and a limit on file sizes that makes writes fail
// part-way. Everything is made up here.
#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace tesselor::testing {

// An "MZ" executable of `size` bytes with `marker` written at `offset` (none when empty).
inline std::vector<uint8_t> BuildExecutable(std::size_t size, std::string_view marker = {},
                                            std::size_t offset = 0) {
  std::vector<uint8_t> exe(size, 0x90);
  exe[0] = 'M';
  exe[1] = 'Z';
  if (!marker.empty()) std::memcpy(&exe[offset], marker.data(), marker.size());
  return exe;
}

// The 68000 work RAM begins at 0x2478 in a Genecyst state and at 0x2098 in a KGen98 one; the
// Sonic games keep the zone and act at RAM 0xFFFE10 and 0xFFFE11.
constexpr std::size_t kGstRam = 0x2478;
constexpr std::size_t kKgen98Ram = 0x2098;
constexpr std::size_t kGstSize = 0x2478 + 0x20000;
constexpr std::size_t kKgen98Size = 0x2098 + 0x20000;
constexpr std::size_t kZoneRam = 0xFE10;
constexpr std::size_t kGameModeRam = 0xF600;

// A state saved in a level in play: game mode 0x0C at RAM 0xFFF600.
inline std::vector<uint8_t> BuildSaveState(bool kgen98, uint8_t zone, uint8_t act,
                                           std::size_t size = 0, uint8_t gameMode = 0x0C) {
  std::size_t ram = kgen98 ? kKgen98Ram : kGstRam;
  std::vector<uint8_t> state(size ? size : (kgen98 ? kKgen98Size : kGstSize), 0);
  std::memcpy(state.data(), kgen98 ? "KSS\x01" : "GST\x40", std::min<std::size_t>(4, state.size()));
  if (ram + kZoneRam + 1 < state.size()) {
    state[ram + kZoneRam] = zone;
    state[ram + kZoneRam + 1] = act;
  }
  if (ram + kGameModeRam < state.size()) state[ram + kGameModeRam] = gameMode;
  return state;
}

// While alive, no file of this process may grow past `bytes`: a longer write fails with
// EFBIG part-way through instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t previousHandler_ = SIG_DFL;
};

}  // namespace tesselor::testing
