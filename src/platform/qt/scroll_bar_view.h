// A scroll bar that reports what the user does as a scroll code and leaves its position to the
// application, which sets it in reply (the view decides how far a line or a page is). Only the
// thumb follows a drag by itself, so that the drag feels direct.
#pragma once

#include <QAbstractSlider>
#include <QScrollBar>
#include <functional>
#include <optional>

#include "platform/platform.h"

namespace tesselor::platform::qt {

// The scroll code of one slider action; nullopt for actions that report nothing.
std::optional<ScrollCode> ScrollCodeForAction(QAbstractSlider::SliderAction action);

class ScrollBarView : public QScrollBar {
 public:
  using Handler = std::function<void(ScrollCode code, int32_t thumbPosition)>;

  ScrollBarView(Qt::Orientation orientation, QWidget* parent);

  void SetHandler(Handler handler) { handler_ = std::move(handler); }
  // Range and position as the application sets them; the position is clamped to the range.
  void SetState(int32_t minimum, int32_t maximum, int32_t position);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void OnAction(int action);
  void Report(ScrollCode code, int32_t thumbPosition);

  Handler handler_;
};

}  // namespace tesselor::platform::qt
