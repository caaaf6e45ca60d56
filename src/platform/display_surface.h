// The presentation of a 640x480 back surface, windowed or full screen, in one pixel format.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "common/screen_palette.h"

namespace tesselor::platform {

// Whether a display operation happened. The surface lives in the program's own memory, so
// nothing is ever lost or busy: an operation that fails is not retried, and the frame it
// belonged to is skipped.
enum class DisplayResult {
  kOk,
  kFailed,       // the operation could not be done
  kNullPointer,  // there is no surface to work on
};

// What the desktop (or a full-screen display) reports about its pixels.
struct PixelFormatInfo {
  bool valid = false;      // false when the format cannot be read
  bool paletted8 = false;  // 8-bit palette indices
  bool rgb = false;
  uint32_t bitCount = 0;
  uint32_t redMask = 0;
};

// A locked back surface: the pixel writers index `pixels` with `pitch` bytes per row.
struct SurfaceDescription {
  uint8_t* pixels = nullptr;
  int32_t pitch = 0;  // bytes
  int32_t width = 0;
  int32_t height = 0;
};

enum class DisplayKind { kWindowed, kFullScreen };

class DisplaySurface {
 public:
  virtual ~DisplaySurface() = default;
  virtual DisplayKind Kind() const = 0;
  virtual PixelFormatInfo Format() const = 0;
  // The back surface's pixels for the writers, until Unlock; nothing when there are none.
  virtual std::optional<SurfaceDescription> Lock() = 0;
  virtual void Unlock() = 0;
  virtual DisplayResult Fill(uint32_t pixelValue) = 0;
  // Shows the back surface in the window (or full screen).
  virtual DisplayResult Present() = 0;
  // 8-bit displays: the palette applied when the indexed back surface is presented.
  virtual void SetPalette(const ScreenPalette& palette) = 0;
  virtual ScreenPalette GetPalette() const = 0;
};

}  // namespace tesselor::platform
