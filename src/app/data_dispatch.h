// Running a data command: the reader or writer its menu item selects, or the fixed runs of the
// save-state and side-file "&All" items.
#pragma once

#include <span>
#include <string_view>

#include "app/program.h"
#include "platform/platform.h"

namespace tesselor {

// One side file a "&File" item writes.
struct SideFileStep {
  DataKind kind;
  std::string_view fileName;
};

// The files a "&File" item writes for the game open, in order; none for a game without them.
std::span<const SideFileStep> SideFileSteps(int32_t game, DataKind kind);

void DispatchDataCommand(Program& program, platform::Platform& platform,
                         const DataRequest& request);

}  // namespace tesselor
