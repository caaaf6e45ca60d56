// What the editors keep for the whole run.
#pragma once

#include "editors/edit_history.h"
#include "editors/history_keys.h"
#include "editors/level_editor.h"
#include "editors/tile_editor.h"

namespace tesselor {

struct EditorsState {
  LevelEditorState level;  // the painting flags, the selection and the clipboard
  TileEditorState tile;
  EditHistory history;  // every editor's edits, undone and redone by Ctrl+Z / Ctrl+Y and U
  HistoryKeyState historyKeys;
  uint64_t historyRevisionShown = 0;  // the history's revision the Edit menu shows
};

}  // namespace tesselor
