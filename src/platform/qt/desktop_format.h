// The pixel formats a display can have, by the codes the display code uses: 8 (palette
// indices), 15 (5-5-5), 16 (5-6-5), 24 (packed 8-8-8), 32 (red in bits 16-23) and 33 (blue in
// bits 16-23); and the desktop's format, from the screen depth or from the environment
// variable TESSELOR_DESKTOP_FORMAT, which lets every format be tried on any desktop.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/display_surface.h"

namespace tesselor::platform::qt {

constexpr const char* kDesktopFormatVariable = "TESSELOR_DESKTOP_FORMAT";

// The description of format `code`; not valid for an unknown code.
PixelFormatInfo FormatInfoForCode(int code);

// The code of a described format, or 0 when it is none of the codes above.
int FormatCodeOf(const PixelFormatInfo& format);

// Bytes per pixel of format `code` (0 for an unknown code).
int32_t BytesPerPixel(int code);

// The format of a screen of `depth` bits: 16 is 5-6-5, 15 is 5-5-5, 8 is palette indices and
// every other depth (24, 32, 30-bit deep colour) is shown from a 32-bit red-high surface.
PixelFormatInfo DesktopFormatForDepth(int depth);

// The code named by the override variable's value, if it names one ("8", "15", "16", "24",
// "32" or "33").
std::optional<int> ParseFormatOverride(const char* value);

}  // namespace tesselor::platform::qt
