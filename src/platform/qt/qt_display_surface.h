// A display whose back surface is a real width x height buffer in one pixel format. Presenting
// converts it (through the palette for the 8-bit format) into the target view's frame and
// paints that: the main window's view when windowed, a frameless full-screen window (which the
// display owns and closes when it goes) when full screen.
#pragma once

#include <QPointer>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display_surface.h"
#include "platform/qt/image_view.h"
#include "platform/qt/pixel_conversion.h"

namespace tesselor::platform::qt {

class QtDisplaySurface : public DisplaySurface {
 public:
  // `formatCode` is one of 8, 15, 16, 24, 32, 33. `ownedWindow` is the full-screen window
  // (null when windowed); `target` is the view presented into.
  QtDisplaySurface(DisplayKind kind, int32_t width, int32_t height, int formatCode,
                   ImageView* target, std::unique_ptr<ImageView> ownedWindow);
  ~QtDisplaySurface() override;

  DisplayKind Kind() const override { return kind_; }
  PixelFormatInfo Format() const override;
  std::optional<SurfaceDescription> Lock() override;
  void Unlock() override {}
  DisplayResult Fill(uint32_t pixelValue) override;
  DisplayResult Present() override;
  void SetPalette(const ScreenPalette& palette) override;
  ScreenPalette GetPalette() const override { return palette_; }

  int FormatCode() const { return formatCode_; }
  int32_t Pitch() const { return pitch_; }

 private:
  DisplayKind kind_;
  int32_t width_;
  int32_t height_;
  int formatCode_;
  int32_t bytesPerPixel_;
  int32_t pitch_;
  std::vector<uint8_t> pixels_;
  ScreenPalette palette_;
  PaletteLookup lookup_;
  std::unique_ptr<ImageView> ownedWindow_;
  QPointer<ImageView> target_;
};

// A palette for an 8-bit surface that nobody has given one yet: a grey ramp, so that an image
// is still recognisable.
ScreenPalette GreyRampPalette();

}  // namespace tesselor::platform::qt
