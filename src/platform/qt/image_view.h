// The widget a display presents into: it keeps the last presented frame as a 0xFFRRGGBB image
// and paints it with sharp pixels, either zoomed (the windowed view: a whole number of device
// pixels per image pixel, see view_zoom.h) or fitted into the widget with its aspect kept
// between black bars (the full-screen window).
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "platform/platform.h"

class QWheelEvent;

namespace tesselor::platform::qt {

class ImageView : public QWidget {
 public:
  enum class Placement { kZoomed, kFitted };

  explicit ImageView(Placement placement, QWidget* parent = nullptr);

  // The frame to convert into, allocated on the first call and whenever the size changes.
  QImage& FrameBuffer(int width, int height);
  const QImage& Frame() const { return frame_; }

  // Shows the frame now (painting synchronously, so that a notice presented before a long
  // operation is on the screen while it runs).
  void ShowFrame();

  // The zoomed placement's zoom (kZoomFit or 1..kZoomMax).
  void SetZoom(int zoom);
  int Zoom() const { return zoom_; }
  // Device pixels per image pixel as now drawn (fractional only when shrunk to fit).
  double DeviceFactor() const;

  // Where the frame is drawn, in device pixels of the widget.
  Rect DrawnRect() const;
  // The frame pixel under a point of the screen (logical global coordinates); outside the frame
  // it continues past the edges.
  Point ImagePixelAt(const QPoint& global) const;

  // Called when the window system asks for the view to be painted again (it was uncovered,
  // shown or resized), so the application can render a fresh frame; not called for
  // ShowFrame's own paint.
  void SetExposedHandler(std::function<void()> handler) { exposed_ = std::move(handler); }
  // Wheel turns over the view; unset, the wheel does nothing here.
  void SetWheelHandler(std::function<void(QWheelEvent&)> handler) { wheel_ = std::move(handler); }

  // The size the view asks of the layout (a 640x480 view unless told otherwise).
  void SetPreferredSize(const QSize& size) { preferred_ = size; }
  QSize sizeHint() const override { return preferred_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  Placement placement_;
  int zoom_ = 0;
  QSize preferred_{640, 480};
  QImage frame_;
  bool presenting_ = false;
  std::function<void()> exposed_;
  std::function<void(QWheelEvent&)> wheel_;
};

}  // namespace tesselor::platform::qt
