// A Read Data or Write Data item as one operation: a write's messages in at most one box, and
// what the level holds afterwards counted as saved or not.
#pragma once

#include "app/data_command.h"
#include "app/program.h"
#include "platform/platform.h"

namespace tesselor {

// Runs the request through the data dispatch. A read makes the kinds it replaced count as
// saved (they hold the file's data again); a write into the ROM image, the save-state or the
// Sonic CD files does so for the kinds it wrote, when nothing failed. Exports change nothing of
// that: they are copies, not the level's home.
void RunDataCommand(Program& program, platform::Platform& platform, const DataRequest& request);

}  // namespace tesselor
