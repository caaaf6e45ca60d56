// A platform that, while an operation runs, keeps the messages that only inform (one OK
// button) instead of showing them, so that one write shows at most one box listing everything
// that failed. Questions still reach the user at once.
#pragma once

#include <vector>

#include "app/forwarding_platform.h"

namespace tesselor {

class GatheringPlatform : public ForwardingPlatform {
 public:
  explicit GatheringPlatform(platform::Platform& inner) : ForwardingPlatform(inner) {}

  platform::MessageResult ShowMessage(const platform::MessageBoxRequest& request) override;

  // Operations nest: what is gathered is handed out when the outermost one ends (the inner
  // ones get nothing and leave the showing to it).
  void Begin() { ++depth_; }
  std::vector<platform::MessageBoxRequest> End();
  bool Gathering() const { return depth_ > 0; }
  // How many informing messages were shown to the user so far (not gathered ones).
  int ShownCount() const { return shown_; }

 private:
  int depth_ = 0;
  int shown_ = 0;
  std::vector<platform::MessageBoxRequest> gathered_;
};

}  // namespace tesselor
