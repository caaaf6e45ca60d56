#include "platform/qt/image_view.h"

#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "platform/qt/image_fit.h"
#include "platform/qt/view_zoom.h"

namespace tesselor::platform::qt {
namespace {

// The frame's size before the first present: the program's 640x480.
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

}  // namespace

ImageView::ImageView(Placement placement, QWidget* parent)
    : QWidget(parent), placement_(placement) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is painted: no background fill first
  setFocusPolicy(Qt::NoFocus);
}

QImage& ImageView::FrameBuffer(int width, int height) {
  if (frame_.width() != width || frame_.height() != height) {
    frame_ = QImage(width, height, QImage::Format_RGB32);
    frame_.fill(Qt::black);
  }
  return frame_;
}

void ImageView::ShowFrame() {
  if (!isVisible()) return;
  presenting_ = true;
  repaint();
  presenting_ = false;
}

void ImageView::SetZoom(int zoom) {
  if (zoom == zoom_) return;
  zoom_ = zoom;
  update();
}

Rect ImageView::DrawnRect() const {
  const double ratio = devicePixelRatioF();
  const auto viewWidth = static_cast<int32_t>(std::lround(width() * ratio));
  const auto viewHeight = static_cast<int32_t>(std::lround(height() * ratio));
  const int32_t imageWidth = frame_.isNull() ? kDefaultWidth : frame_.width();
  const int32_t imageHeight = frame_.isNull() ? kDefaultHeight : frame_.height();
  if (placement_ == Placement::kFitted)
    return FitImageRect(Rect{0, 0, viewWidth, viewHeight}, imageWidth, imageHeight);
  return ZoomedImageRect(viewWidth, viewHeight, imageWidth, imageHeight, zoom_, ratio);
}

double ImageView::DeviceFactor() const {
  const Rect drawn = DrawnRect();
  const int32_t imageWidth = frame_.isNull() ? kDefaultWidth : frame_.width();
  return static_cast<double>(drawn.right - drawn.left) / imageWidth;
}

Point ImageView::ImagePixelAt(const QPoint& global) const {
  const QPoint local = mapFromGlobal(global);
  const double ratio = devicePixelRatioF();
  const int32_t imageWidth = frame_.isNull() ? kDefaultWidth : frame_.width();
  const int32_t imageHeight = frame_.isNull() ? kDefaultHeight : frame_.height();
  return qt::ImagePixelAt(local.x() * ratio, local.y() * ratio, DrawnRect(), imageWidth,
                          imageHeight);
}

void ImageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Black where the frame does not reach: the bars beside and above or below the image.
  painter.fillRect(rect(), Qt::black);
  if (!frame_.isNull()) {
    // In device pixels, so that each image pixel covers a whole number of screen pixels.
    const Rect drawn = DrawnRect();
    const double ratio = devicePixelRatioF();
    const QRectF target(drawn.left / ratio, drawn.top / ratio, (drawn.right - drawn.left) / ratio,
                        (drawn.bottom - drawn.top) / ratio);
    painter.drawImage(target, frame_);  // nearest-pixel scaling keeps the pixels sharp
  }
  if (!presenting_ && exposed_) exposed_();
}

void ImageView::wheelEvent(QWheelEvent* event) {
  if (!wheel_) {
    QWidget::wheelEvent(event);
    return;
  }
  wheel_(*event);
  event->accept();
}

}  // namespace tesselor::platform::qt
