// A platform that shows each distinct message box once and passes everything else through. A
// read-all runs one reader per kind of data, and in the games whose patterns, blocks and chunks
// come from the save-state each of those readers says that none is loaded; behind this the
// user reads that once per read-all.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "app/forwarding_platform.h"

namespace tesselor {

class MessageOncePlatform : public ForwardingPlatform {
 public:
  explicit MessageOncePlatform(platform::Platform& inner) : ForwardingPlatform(inner) {}

  // A message with the text and caption of one already shown gets that one's answer, unseen.
  platform::MessageResult ShowMessage(const platform::MessageBoxRequest& request) override;

 private:
  // Text and caption of each message shown, with the answer it got.
  std::map<std::pair<std::string, std::string>, platform::MessageResult> shown_;
};

}  // namespace tesselor
