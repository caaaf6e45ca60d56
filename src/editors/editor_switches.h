// How the level and tile editors' keys enter the other editors. The application supplies the
// same entry steps its menu commands use (scroll bars, plane check marks, the tile editor's
// chunk selector); unset, a key only changes `editorMode`.
#pragma once

#include <functional>

namespace tesselor {

struct EditorSwitches {
  std::function<void()> enterTileEditor;    // "&Tile Editor": I
  std::function<void()> enterLevelEditor;   // "Plane &A": P
  std::function<void()> enterObjectEditor;  // "&Object Editor": O
};

}  // namespace tesselor
