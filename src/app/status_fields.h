// The status bar's permanent fields: which game and level are open, which editor is shown and
// where the mouse points in the level, in pixels and in chunks.
#pragma once

#include <string>

#include "app/program.h"
#include "platform/platform.h"

namespace tesselor {

// "Sonic the Hedgehog 2 | Emerald Hill 1 | Level editor, plane A | x 1234 y 567 | chunk 9, 4";
// the position only while the mouse is over the level in an editor that shows it. Empty while
// no game is open.
std::string StatusFieldsText(const Program& program);

// Shows StatusFieldsText in the status bar when it differs from what the bar shows.
void ShowStatusFields(Program& program, platform::Platform& platform);

}  // namespace tesselor
