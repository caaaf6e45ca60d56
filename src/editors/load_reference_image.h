// "Load PCX Image": a 320x200 picture read into the shared sheet, which the tile editor shows
// as its reference image.
#pragma once

#include "platform/platform.h"
#include "render/pcx_image.h"

namespace tesselor {

// Asks for the picture with the open dialog (an empty name field) and reads it without its
// palette. Cancelling, or a file that cannot be read, leaves the sheet as it was.
void LoadReferenceImage(platform::Platform& platform, PcxImage& sheetBuffer,
                        ScreenPalette& screenPalette);

}  // namespace tesselor
