#include "platform/qt/qt_display_surface.h"

#include <algorithm>
#include <cstring>

#include "platform/qt/desktop_format.h"

namespace tesselor::platform::qt {

ScreenPalette GreyRampPalette() {
  ScreenPalette palette{};
  for (size_t i = 0; i < palette.size(); ++i) {
    const auto level = static_cast<uint8_t>(i);
    palette[i] = PaletteEntry{level, level, level, 0};
  }
  return palette;
}

QtDisplaySurface::QtDisplaySurface(DisplayKind kind, int32_t width, int32_t height, int formatCode,
                                   ImageView* target, std::unique_ptr<ImageView> ownedWindow)
    : kind_(kind),
      width_(std::max(0, width)),
      height_(std::max(0, height)),
      formatCode_(formatCode),
      bytesPerPixel_(BytesPerPixel(formatCode)),
      pitch_(width_ * bytesPerPixel_),
      pixels_(static_cast<size_t>(pitch_) * height_, 0),
      palette_(GreyRampPalette()),
      lookup_(BuildPaletteLookup(palette_)),
      ownedWindow_(std::move(ownedWindow)),
      target_(target) {
  if (target_) target_->FrameBuffer(width_, height_);  // allocated once, not per frame
}

QtDisplaySurface::~QtDisplaySurface() {
  // The full-screen window may be the receiver of the event being handled: hide it at once
  // and delete it when control is back in the event loop.
  if (ownedWindow_) {
    ownedWindow_->hide();
    ownedWindow_.release()->deleteLater();
  }
}

PixelFormatInfo QtDisplaySurface::Format() const {
  return FormatInfoForCode(formatCode_);
}

std::optional<SurfaceDescription> QtDisplaySurface::Lock() {
  if (pixels_.empty()) return std::nullopt;
  return SurfaceDescription{pixels_.data(), pitch_, width_, height_};
}

DisplayResult QtDisplaySurface::Fill(uint32_t pixelValue) {
  if (pixels_.empty()) return DisplayResult::kNullPointer;
  if (bytesPerPixel_ == 1) {
    std::fill(pixels_.begin(), pixels_.end(), static_cast<uint8_t>(pixelValue));
    return DisplayResult::kOk;
  }
  // Build one row in the machine's byte order, then copy it down.
  uint8_t* first = pixels_.data();
  for (int32_t x = 0; x < width_; ++x)
    std::memcpy(first + static_cast<size_t>(x) * bytesPerPixel_, &pixelValue, bytesPerPixel_);
  for (int32_t y = 1; y < height_; ++y)
    std::memcpy(first + static_cast<size_t>(y) * pitch_, first, pitch_);
  return DisplayResult::kOk;
}

DisplayResult QtDisplaySurface::Present() {
  if (pixels_.empty()) return DisplayResult::kNullPointer;
  if (!target_) return DisplayResult::kOk;  // the window is gone: nothing to show it in
  QImage& frame = target_->FrameBuffer(width_, height_);
  ConvertToRgb32(formatCode_, pixels_.data(), pitch_, width_, height_, lookup_, frame.bits(),
                 static_cast<int32_t>(frame.bytesPerLine()));
  target_->ShowFrame();
  return DisplayResult::kOk;
}

void QtDisplaySurface::SetPalette(const ScreenPalette& palette) {
  palette_ = palette;
  lookup_ = BuildPaletteLookup(palette_);
}

}  // namespace tesselor::platform::qt
