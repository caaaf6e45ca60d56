// The program from start to end: start-up in order, the event loop, and shut-down.
#pragma once

#include <filesystem>

#include "app/program.h"
#include "files/opening_sequence.h"
#include "platform/platform.h"

namespace tesselor {

struct StartOptions {
  std::filesystem::path executableDirectory;  // where the program's data and libraries are
  OpeningPaths paths;                         // the ROM and save-state given on the command line
  // Whether the first replacement of a file in this run keeps its old content as NAME.bak.
  bool keepBackups = true;
};

// Connects the shell's own procedures to opening a game.
void ConnectOpeningHooks(Program& program, platform::Platform& platform);

// Start-up up to the first level: libraries, key state, file table and start-up directory,
// menus, main window with its scroll bars, editor pictures, display, opening, editor colours.
// False when the program is to end with code 0 (no display). When the user gives up opening a
// game the window stays, empty, with only File > Load ROM, Exit and the Help menu available.
bool StartUp(Program& program, platform::Platform& platform, const StartOptions& options);

// StartUp, then the event loop; returns the exit code. The display is released before
// returning.
int RunProgram(Program& program, platform::Platform& platform, const StartOptions& options);

}  // namespace tesselor
