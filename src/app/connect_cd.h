// Connects the Sonic CD readers and writers to the "&Game" items of the Sonic CD menus, the
// first level read at opening and the F3 quick save.
#pragma once

#include "app/program.h"
#include "platform/platform.h"

namespace tesselor {

void ConnectCdHooks(Program& program, platform::Platform& platform);

}  // namespace tesselor
