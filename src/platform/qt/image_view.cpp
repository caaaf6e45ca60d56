#include "platform/qt/image_view.h"

#include <QPainter>

#include "platform/qt/image_fit.h"

namespace tesselor::platform::qt {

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

void ImageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QRect target(0, 0, 0, 0);
  if (!frame_.isNull()) {
    if (placement_ == Placement::kTopLeft) {
      target = QRect(QPoint(0, 0), frame_.size());
    } else {
      const Rect fitted =
          FitImageRect(Rect{0, 0, width(), height()}, frame_.width(), frame_.height());
      target =
          QRect(fitted.left, fitted.top, fitted.right - fitted.left, fitted.bottom - fitted.top);
    }
    painter.drawImage(target, frame_);  // nearest-pixel scaling keeps the pixels sharp
  }
  // Black where the frame does not reach: the bars beside and above/below the image.
  const QRect all = rect();
  painter.fillRect(QRect(all.left(), all.top(), all.width(), target.top()), Qt::black);
  painter.fillRect(
      QRect(all.left(), target.bottom() + 1, all.width(), all.bottom() - target.bottom()),
      Qt::black);
  painter.fillRect(QRect(all.left(), target.top(), target.left(), target.height()), Qt::black);
  painter.fillRect(
      QRect(target.right() + 1, target.top(), all.right() - target.right(), target.height()),
      Qt::black);
  if (!presenting_ && exposed_) exposed_();
}

}  // namespace tesselor::platform::qt
