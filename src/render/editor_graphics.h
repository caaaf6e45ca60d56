// The editor's own pictures: the tile editor's panel with its swatches, frames and marker
// ("tedit.pcx"), the small font ("small.fnt") and the ring with the interface colours
// ("stuff.spr"). Read once at start-up and kept for the whole run.
#pragma once

#include <array>

#include "common/screen_palette.h"
#include "render/pcx_image.h"
#include "render/program_data_path.h"
#include "render/screen_palette.h"
#include "render/sprite_image.h"
#include "render/text.h"

namespace tesselor {

constexpr int kSwatchCount = 128;  // eight rows of 16 colour squares

struct EditorGraphics {
  // Every sheet is read into this picture before its images are cut; it keeps the last one
  // read, which the tile editor shows as its reference image.
  PcxImage sheetBuffer;
  SpriteImage panelImage;                              // all of "tedit.pcx"
  std::array<SpriteImage, kSwatchCount> swatchImages;  // swatch 16r + c shows colour 16r + c
  SpriteImage smallFrameImage;                         // 10x10, around a block quarter
  SpriteImage largeFrameImage;                         // 18x18, around a chunk entry
  SpriteImage markerImage;                             // 3x9
  FontImages fontImages;
  SpriteImage ringImage;                // 16x16
  InterfaceColours interfaceColours{};  // entries 192-255 as "stuff.spr" left them
};

// Cuts the panel, the swatches, the two frames and the marker from the panel picture.
void CutPanelImages(const PcxImage& sheet, EditorGraphics& graphics);
// Cuts the ring from the top-left corner of the sprite sheet.
void CutRingImage(const PcxImage& sheet, EditorGraphics& graphics);

// Reads "small.fnt" (taking its palette) and cuts the font.
void LoadFont(EditorGraphics& graphics, ScreenPalette& screenPalette,
              const ProgramDirectories& directories);

// Reads the three pictures and builds every image above; afterwards the screen palette is the
// palette of "stuff.spr" and its entries 192-255 are saved as the interface colours. A picture
// that cannot be read leaves `sheetBuffer` as it was, and its images are cut from that.
void LoadEditorGraphics(EditorGraphics& graphics, ScreenPalette& screenPalette,
                        const ProgramDirectories& directories);

}  // namespace tesselor
