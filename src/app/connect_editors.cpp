#include "app/connect_editors.h"

#include <memory>

#include "app/editor_entry.h"
#include "editors/level_editor.h"
#include "editors/load_reference_image.h"
#include "editors/tile_editor.h"

namespace tesselor {

namespace {

DrawContext DrawContextOf(Program& p) {
  return DrawContext{p.render.draw, p.display, p.render.screenPalette, p.level, p.game, p.view};
}

// The editors' keys enter the other editors exactly as the menu commands do.
std::shared_ptr<const EditorSwitches> SwitchesOf(Program& program, platform::Platform& platform) {
  auto switches = std::make_shared<EditorSwitches>();
  switches->enterTileEditor = [&program, &platform] { EnterTileEditor(program, platform); };
  switches->enterLevelEditor = [&program, &platform] { EnterLevelEditorPlaneA(program, platform); };
  switches->enterObjectEditor = [&program, &platform] { EnterObjectEditor(program, platform); };
  return switches;
}

// An undo must never write an old level's cells into a newly read layout: every read that
// can replace the layout forgets the strokes. Save-state "&All" reads its kinds one by one, so
// its layout step is covered by the layout handler.
void ClearUndoAfterLayoutReads(Program& program) {
  for (int source = 0; source < kDataSourceCount; ++source) {
    for (DataKind kind : {DataKind::kLayout, DataKind::kAll}) {
      DataHandler& handler =
          program.hooks.Data(DataDirection::kRead, static_cast<DataSource>(source), kind);
      if (!handler) continue;
      handler = [read = std::move(handler), &program](const DataRequest& request) {
        read(request);
        ClearUndoStack(program.editors.level.undo);
      };
    }
  }
}

}  // namespace

void ConnectEditorHooks(Program& program, platform::Platform& platform) {
  auto switches = SwitchesOf(program, platform);
  program.hooks.levelEditorFrame = [&program, &platform, switches] {
    LevelEditorContext c{DrawContextOf(program),  program.view,          platform,
                         program.level,           program.placement,     program.objectDefinitions,
                         program.render.graphics, program.editors.level, *switches};
    LevelEditorFrame(c);
  };
  program.hooks.tileEditorFrame = [&program, &platform, switches] {
    TileEditorContext c{DrawContextOf(program),
                        program.view,
                        platform,
                        program.level,
                        program.render.screenPalette,
                        program.render.graphics,
                        program.editors.tile,
                        program.selectorShown,
                        *switches};
    TileEditorFrame(c);
  };
  program.hooks.loadReferenceImage = [&program, &platform] {
    LoadReferenceImage(program.files, platform, program.render.graphics.sheetBuffer,
                       program.render.screenPalette);
  };
  ClearUndoAfterLayoutReads(program);
}

}  // namespace tesselor
