#include "platform/qt/main_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLayout>
#include <QStatusBar>

namespace tesselor::platform::qt {

MainWindow::MainWindow(int viewWidth, int viewHeight, int barExtent)
    : view_(new ImageView(ImageView::Placement::kTopLeft)),
      horizontal_(new ScrollBarView(Qt::Horizontal, nullptr)),
      vertical_(new ScrollBarView(Qt::Vertical, nullptr)) {
  view_->setObjectName(QStringLiteral("view"));
  horizontal_->setObjectName(QStringLiteral("horizontalScrollBar"));
  vertical_->setObjectName(QStringLiteral("verticalScrollBar"));
  view_->setFixedSize(viewWidth, viewHeight);
  horizontal_->setFixedSize(viewWidth, barExtent);
  vertical_->setFixedSize(barExtent, viewHeight);

  auto* client = new QWidget;
  auto* grid = new QGridLayout(client);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  grid->addWidget(view_, 0, 0);
  grid->addWidget(vertical_, 0, 1);
  grid->addWidget(horizontal_, 1, 0);
  setCentralWidget(client);
  // Made at once, so that the window does not grow when the first notice is shown.
  statusBar()->setObjectName(QStringLiteral("statusBar"));
  statusBar()->setSizeGripEnabled(false);
  // The window keeps the size of its contents: the image, the two bars and the menu bar.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // Keys reach the window itself; nothing inside takes the focus from it.
  setFocusPolicy(Qt::StrongFocus);
}

// The application decides: it may ask about unsaved changes and keep the window open. When it
// ends the program, the window goes with the platform.
void MainWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (onClose_) onClose_();
}

}  // namespace tesselor::platform::qt
