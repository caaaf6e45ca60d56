// Play-Test (F5, Misc > Play-Test): the quick save of F3, then the emulator started on the ROM
// image (and the save-state when one is open), without waiting for it.
#pragma once

#include "app/program.h"
#include "platform/platform.h"

namespace tesselor {

// Cartridge games only: the Sonic CD files and the PC collection are no cartridge to run.
bool PlayTestAvailable(const Program& program);

// Saves, then starts the emulator. A save that fails starts nothing. A missing command, an
// emulator that cannot be started or that ends in failure gives one message.
void PlayTest(Program& program, platform::Platform& platform);

}  // namespace tesselor
