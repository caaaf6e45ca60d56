#include "editors/load_reference_image.h"

#include "files/file_dialogs.h"

namespace tesselor {

namespace {

constexpr DialogFilterEntry kPcxFilters[] = {{"ZSoft Paintbrush Image (*.PCX)", "*.PCX"}};
constexpr FileDialogKind kReferenceImageDialog{"Please Select a 320x200x256 PCX Image.",
                                               kPcxFilters};

}  // namespace

void LoadReferenceImage(LoadedFileTable& files, platform::Platform& platform, PcxImage& sheetBuffer,
                        ScreenPalette& screenPalette) {
  files.fileNameBuffer.clear();
  if (!OpenFileDialog(files, platform, kReferenceImageDialog, false)) return;
  ReadPcx(files.fileNameBuffer, sheetBuffer, false, screenPalette);
}

}  // namespace tesselor
