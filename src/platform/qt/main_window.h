// The program's main window: the menu bar, the view that shows the presented image, the
// vertical scroll bar at its right and the horizontal one under it. Its size is fixed to fit
// exactly these; closing it is reported to the application.
#pragma once

#include <QMainWindow>
#include <functional>

#include "platform/qt/image_view.h"
#include "platform/qt/scroll_bar_view.h"

namespace tesselor::platform::qt {

class MainWindow : public QMainWindow {
 public:
  MainWindow(int viewWidth, int viewHeight, int barExtent);

  ImageView& View() { return *view_; }
  ScrollBarView& HorizontalBar() { return *horizontal_; }
  ScrollBarView& VerticalBar() { return *vertical_; }

  void SetCloseHandler(std::function<void()> handler) { onClose_ = std::move(handler); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  ImageView* view_;
  ScrollBarView* horizontal_;
  ScrollBarView* vertical_;
  std::function<void()> onClose_;
};

}  // namespace tesselor::platform::qt
