#include "render/dump_layer.h"

#include "render/pcx_image.h"

namespace tesselor {

const DumpCommand kDumpCommands[kDumpCommandCount] = {
    {0, 1, "Plane A High.PCX"}, {0, 0, "Plane A Low.PCX"}, {0, 2, "Plane A All.PCX"},
    {1, 1, "Plane B High.PCX"}, {1, 0, "Plane B Low.PCX"}, {1, 2, "Plane B All.PCX"},
};

bool DumpLayer(int which, DumpState& dump, platform::Platform& platform, const LevelBuffers& level,
               const GameState& game, uint8_t editorMode, const ScreenPalette& screenPalette) {
  if (which < 0 || which >= kDumpCommandCount) return false;
  const DumpCommand& command = kDumpCommands[which];
  const auto chosen = platform.ShowFileDialog(
      platform::FileDialogRequest{"Please name the output image.",
                                  {platform::FileFilter{"ZSoft PaintBrush (*.PCX)", "*.PCX"}},
                                  command.defaultName,
                                  true});
  if (!chosen) return false;
  RenderLayerImage(level, command.plane, game.chunkSize, command.priorityFilter, editorMode, dump);
  return WritePcx(chosen->path, dump.dumpBuffer, dump.dumpWidth, dump.dumpHeight, screenPalette);
}

}  // namespace tesselor
