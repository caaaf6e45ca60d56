// The presentation of a 640x480 back surface, windowed or full screen, in one pixel format.
#pragma once

#include <array>
#include <cstdint>

#include "common/screen_palette.h"

namespace tesselor::platform {

// Results of display operations, after the DirectDraw results the display code reacts to.
enum class DisplayResult {
  kOk,
  kFailed,               // generic failure
  kNullPointer,          // no surface to work on
  kSurfaceLost,          // the surface memory went away and was restored
  kStillDrawing,         // busy: try again
  kWrongMode,            // the desktop's mode changed under a windowed display
  kExclusiveModeAlreadySet,  // another program holds full-screen mode
};

// What the desktop (or a full-screen display) reports about its pixels.
struct PixelFormatInfo {
  bool valid = false;     // false when the format cannot be read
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
  // Cooperative-level test of the idle step: kOk, kExclusiveModeAlreadySet or kWrongMode.
  virtual DisplayResult TestCooperativeLevel() = 0;
  virtual DisplayResult Lock(SurfaceDescription& out) = 0;
  virtual void Unlock() = 0;
  virtual DisplayResult Fill(uint32_t pixelValue) = 0;
  virtual DisplayResult Present() = 0;
  virtual DisplayResult Restore() = 0;
  // 8-bit displays: the palette applied when the indexed back surface is presented.
  virtual void SetPalette(const ScreenPalette& palette) = 0;
  virtual ScreenPalette GetPalette() const = 0;
};

}  // namespace tesselor::platform
