#include "app/render_frame.h"

#include "display/display_build.h"
#include "display/display_palette.h"

namespace tesselor {
namespace {

using platform::DisplayResult;

const std::function<void()>* FrameFunction(const ProgramHooks& hooks, uint8_t editorMode) {
  switch (editorMode) {
    case kObjectEditor:
      return &hooks.objectEditorFrame;
    case kTileEditor:
      return &hooks.tileEditorFrame;
    case kLevelEditor:
      return &hooks.levelEditorFrame;
    case kObjectChooser:
      return &hooks.objectChooserFrame;
    default:
      return nullptr;
  }
}

void BackToWindow(Program& program, platform::Platform& platform) {
  ReleaseDisplay(program.display);
  program.view.windowedMode = 1;
  InitWindowedDisplay(program.display, platform);
}

void Rebuild(Program& program, platform::Platform& platform) {
  ReleaseDisplay(program.display);
  if (program.view.windowedMode)
    InitWindowedDisplay(program.display, platform);
  else
    InitFullScreenDisplay(program.display, platform, program.view.translucentCursor,
                          program.render.screenPalette);
}

}  // namespace

void RenderFrame(Program& program, platform::Platform& platform) {
  ViewState& view = program.view;
  DisplayState& display = program.display;
  if (!view.appActive && !view.windowedMode) {
    BackToWindow(program, platform);
    return;
  }
  if (!display.display) return;
  display.display->ClearBackSurface(
      PaletteToPixel(program.render.screenPalette, 0, display.desktopFormat));
  if (LockBackSurface(display) == DisplayResult::kOk) {
    if (!view.loadInProgress) {
      const std::function<void()>* frame = FrameFunction(program.hooks, view.editorMode);
      if (frame && *frame) (*frame)();
    }
    UnlockBackSurface(display);
    if (display.desktopFormat == kFormat8 && display.paletteObject)
      UpdatePaletteObject(display, program.render.screenPalette);
  }
  if (display.display->PresentFrame() == DisplayResult::kSurfaceLost) {
    Rebuild(program, platform);
    if (display.display) display.display->PresentFrame();
  }
}

}  // namespace tesselor
