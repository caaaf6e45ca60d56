// Writing a whole file so that a failed or interrupted write never damages the file that was
// there: the bytes go to a temporary file in the target's directory, which is flushed and then
// renamed over the target.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tesselor {

struct WriteOutcome {
  bool ok = false;
  std::string error;  // what went wrong, for the user, when !ok
};

WriteOutcome WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// Overwrites `bytes.size()` bytes at `offset` of an existing file the same way: a copy of the
// file is patched, flushed and renamed over it. The file never changes length; a range that
// does not lie inside the file is refused and nothing is written.
WriteOutcome PatchFileAtomically(const std::string& path, uint64_t offset,
                                 std::span<const uint8_t> bytes);

}  // namespace tesselor
