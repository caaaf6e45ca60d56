#include "platform/qt/scroll_bar_view.h"

#include <QMouseEvent>
#include <QSignalBlocker>
#include <algorithm>

namespace tesselor::platform::qt {

std::optional<ScrollCode> ScrollCodeForAction(QAbstractSlider::SliderAction action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
      return ScrollCode::kLineUp;
    case QAbstractSlider::SliderSingleStepAdd:
      return ScrollCode::kLineDown;
    case QAbstractSlider::SliderPageStepSub:
      return ScrollCode::kPageUp;
    case QAbstractSlider::SliderPageStepAdd:
      return ScrollCode::kPageDown;
    case QAbstractSlider::SliderMove:
      return ScrollCode::kThumbTrack;
    case QAbstractSlider::SliderToMinimum:
      return ScrollCode::kTop;
    case QAbstractSlider::SliderToMaximum:
      return ScrollCode::kBottom;
    default:
      return std::nullopt;
  }
}

ScrollBarView::ScrollBarView(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
  setFocusPolicy(Qt::NoFocus);  // keys belong to the editors' polling, not to the bar
  setSingleStep(1);
  setPageStep(5);  // the application pages by five units
  connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { OnAction(action); });
  connect(this, &QAbstractSlider::sliderReleased, this,
          [this] { Report(ScrollCode::kThumbPosition, sliderPosition()); });
}

void ScrollBarView::SetState(int32_t minimum, int32_t maximum, int32_t position) {
  const QSignalBlocker quiet(this);  // setting the bar is not a user action
  setRange(minimum, std::max(minimum, maximum));
  setValue(position);
  setSliderPosition(value());
}

void ScrollBarView::OnAction(int action) {
  const auto code = ScrollCodeForAction(static_cast<QAbstractSlider::SliderAction>(action));
  if (!code) return;
  // Qt has already moved the slider for the action; the thumb position it reached is what the
  // application is told. Except while the thumb is dragged, the bar goes back to its position
  // until the application sets a new one.
  const int32_t reached = sliderPosition();
  if (*code != ScrollCode::kThumbTrack) setSliderPosition(value());
  Report(*code, reached);
}

void ScrollBarView::mouseReleaseEvent(QMouseEvent* event) {
  QScrollBar::mouseReleaseEvent(event);
  // Every scrolling gesture ends when its button comes up; the right button only opens the
  // bar's context menu, whose entries report as actions of their own.
  if (event->button() != Qt::RightButton) Report(ScrollCode::kEndScroll, value());
}

void ScrollBarView::Report(ScrollCode code, int32_t thumbPosition) {
  if (handler_) handler_(code, thumbPosition);
}

}  // namespace tesselor::platform::qt
