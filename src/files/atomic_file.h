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

}  // namespace tesselor
