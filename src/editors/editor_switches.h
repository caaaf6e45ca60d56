// How the level and tile editors' keys enter the other editors. The application supplies the
// same entry steps its menu commands use (scroll bars, plane check marks, the tile editor's
// chunk selector); unset, a key only changes `editorMode`.
#pragma once

#include <cstdint>
#include <functional>

#include "common/view_state.h"

namespace tesselor {

struct EditorSwitches {
  std::function<void()> enterTileEditor;    // "&Tile Editor": I
  std::function<void()> enterLevelEditor;   // "Plane &A": P
  std::function<void()> enterObjectEditor;  // "&Object Editor": O
};

// Runs `entry`, or without one only changes the editor mode to `mode`.
inline void EnterEditor(const std::function<void()>& entry, ViewState& view, uint8_t mode) {
  if (entry) {
    entry();
  } else {
    view.editorMode = mode;
  }
}

}  // namespace tesselor
