// The widget a display presents into: it keeps the last presented frame as a 0xFFRRGGBB image
// and paints it, either at its own size (the windowed view) or fitted into the widget with its
// aspect kept between black bars (the full-screen window).
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

namespace tesselor::platform::qt {

class ImageView : public QWidget {
 public:
  enum class Placement { kTopLeft, kFitted };

  explicit ImageView(Placement placement, QWidget* parent = nullptr);

  // The frame to convert into, allocated on the first call and whenever the size changes.
  QImage& FrameBuffer(int width, int height);
  const QImage& Frame() const { return frame_; }

  // Shows the frame now (painting synchronously, so that a notice presented before a long
  // operation is on the screen while it runs).
  void ShowFrame();

  // Called when the window system asks for the view to be painted again (it was uncovered or
  // shown), so the application can render a fresh frame; not called for ShowFrame's own paint.
  void SetExposedHandler(std::function<void()> handler) { exposed_ = std::move(handler); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Placement placement_;
  QImage frame_;
  bool presenting_ = false;
  std::function<void()> exposed_;
};

}  // namespace tesselor::platform::qt
