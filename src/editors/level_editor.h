// The level editor (editor mode 3): the current layout plane at the current scroll, painted
// with the selected chunk while the left button is held, every stroke undoable. The chunk to
// place follows the mouse as a preview snapped to the chunk grid.
#pragma once

#include <cstdint>

#include "editors/editor_switches.h"
#include "editors/undo_stack.h"
#include "objects/object_definitions.h"
#include "objects/placement_list.h"
#include "platform/platform.h"
#include "render/draw_state.h"
#include "render/editor_graphics.h"

namespace tesselor {

struct LevelEditorState {
  UndoStack undo;
  bool paintBlocked = false;  // a press that must not paint is held
  bool strokeActive = false;  // from a stroke's first painted cell until the button is released
};

// Everything one frame reads and changes. `draw.level` is `level`, `draw.view` is `view`.
struct LevelEditorContext {
  DrawContext draw;
  ViewState& view;
  platform::Platform& platform;
  LevelBuffers& level;
  const PlacementList& placements;
  const ObjectDefinitions& definitions;
  const EditorGraphics& graphics;
  LevelEditorState& editor;
  const EditorSwitches& switches;
};

// True while the mouse lies over the 640x480 view (both edges included).
bool MouseInView(const ViewState& view);

// The layout cell under the mouse: column and row in the plane, and whether the plane has it.
struct CursorCell {
  int32_t column = 0;
  int32_t row = 0;
  bool inPlane = false;
};
CursorCell CellUnderMouse(const ViewState& view, const LevelBuffers& level, int32_t chunkSize);

// The byte of the current plane at `mapIndex`, 0 where the plane has no such cell.
uint8_t CellAtMapIndex(const LevelEditorContext& c);

void LevelEditorFrame(LevelEditorContext& c);

}  // namespace tesselor
