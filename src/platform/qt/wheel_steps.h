// Mouse wheel turns as steps: plain turns scroll the level up and down, with Shift (or a
// sideways wheel) left and right, with Ctrl they zoom. Touchpads send small fractions of a
// notch; they add up until a whole notch is reached.
#pragma once

namespace tesselor::platform::qt {

enum class WheelTarget { kNone, kVertical, kHorizontal, kZoom };

// `steps` > 0 scrolls down or right, or zooms in.
struct WheelSteps {
  WheelTarget target = WheelTarget::kNone;
  int steps = 0;
};

constexpr int kWheelNotch = 120;  // angle delta of one notch, in eighths of a degree

class WheelAccumulator {
 public:
  // One wheel event's angle deltas (positive: away from the user, or right) and modifiers.
  WheelSteps Add(int deltaX, int deltaY, bool shift, bool control);

 private:
  WheelTarget target_ = WheelTarget::kNone;
  int pending_ = 0;  // part of a notch not yet turned into a step
};

}  // namespace tesselor::platform::qt
