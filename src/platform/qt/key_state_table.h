// The asynchronous key state of the 256 virtual keys, as the window system's input events
// leave it: a key is down between its press and its release, and a press also leaves a mark
// that the next query of that key reads and clears.
#pragma once

#include <array>
#include <cstdint>

namespace tesselor::platform::qt {

class KeyStateTable {
 public:
  void Press(int virtualKey);
  void Release(int virtualKey);
  // The down bit and the pressed-since-last-query bit; clears the latter. 0 out of range.
  uint16_t Query(int virtualKey);
  // Forgets every key: used when the application loses the focus and would miss releases.
  void Clear() { states_.fill(0); }

 private:
  std::array<uint16_t, 256> states_{};
};

}  // namespace tesselor::platform::qt
