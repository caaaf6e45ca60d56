#include "platform/qt/wheel_steps.h"

namespace tesselor::platform::qt {

WheelSteps WheelAccumulator::Add(int deltaX, int deltaY, bool shift, bool control) {
  WheelTarget target = WheelTarget::kVertical;
  // Turning away from the user scrolls up (towards the start) and zooms in.
  int delta = -deltaY;
  if (control) {
    target = WheelTarget::kZoom;
    delta = deltaY != 0 ? deltaY : deltaX;
  } else if (shift || (deltaY == 0 && deltaX != 0)) {
    target = WheelTarget::kHorizontal;
    delta = -(deltaY != 0 ? deltaY : deltaX);
  }
  // A new kind of turn starts from nothing: fractions of another kind do not carry over.
  if (target != target_) pending_ = 0;
  target_ = target;
  pending_ += delta;
  const int steps = pending_ / kWheelNotch;  // rounds towards zero, keeping the sign
  pending_ -= steps * kWheelNotch;
  if (steps == 0) return WheelSteps{};
  return WheelSteps{target, steps};
}

}  // namespace tesselor::platform::qt
