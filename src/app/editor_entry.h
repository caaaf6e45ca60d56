// Entering an editor: what the Editor menu's items do, and what the object editor's I and P keys
// do through the same functions.
#pragma once

#include "app/program.h"
#include "platform/platform.h"

namespace tesselor {

// The tile editor with the chunk selector, scrolled to its top; the level view's bars go to the
// selector's range.
void EnterTileEditor(Program& program, platform::Platform& platform);

// The object editor on plane A; the view keeps its scroll unless plane B was shown.
void EnterObjectEditor(Program& program, platform::Platform& platform);

// The level editor on plane A; the view keeps its scroll unless plane B was shown, when it goes
// to the top-left corner with both bars.
void EnterLevelEditorPlaneA(Program& program, platform::Platform& platform);

// The level editor on plane B, always from its top-left corner.
void EnterLevelEditorPlaneB(Program& program, platform::Platform& platform);

}  // namespace tesselor
