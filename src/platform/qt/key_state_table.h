// The asynchronous key state of the 256 virtual keys, as the window system's input events
// leave it: a key is down between its press and its release, and a press also leaves a mark
// that the next query of that key reads and clears.
//
// The editors poll the table once per step. A press and release that both arrive between two
// steps (a touchpad tap, a remote desktop's key) would otherwise never be seen down, so the
// release of a key that no query has seen down yet is held back: the next step sees the key
// down (every query of that step, not only the first), and the release takes effect when the
// step after it begins.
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
  // A poll step begins: releases held back for the previous step take effect now.
  void BeginStep();
  // True when a key is down now or one was pressed since the previous call.
  bool TakeActivity();
  bool AnyDown() const;
  // Forgets every key: used whenever the keyboard may have gone elsewhere and a release could
  // be missed (the application or one of its windows loses the focus, a box or a menu opens).
  void Clear();

 private:
  // For each key, the step count at its last press and whether its release was held back.
  std::array<uint16_t, 256> states_{};
  std::array<uint32_t, 256> pressStep_{};
  std::array<bool, 256> releaseHeld_{};
  std::array<bool, 256> seenDown_{};  // a query has reported the key down since its press
  uint32_t step_ = 0;
  bool activity_ = false;
};

}  // namespace tesselor::platform::qt
