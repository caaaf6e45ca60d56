#include "platform/qt/menu_bar_view.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace tesselor::platform::qt {
namespace {

QString LabelOf(const MenuItem& item) {
  return QString::fromStdString(item.label);
}

}  // namespace

MenuBarView::MenuBarView(QMenuBar& bar, CommandHandler onCommand)
    : bar_(bar), onCommand_(std::move(onCommand)) {}

MenuBarView::~MenuBarView() = default;

void MenuBarView::SetModel(std::shared_ptr<Menu> model) {
  model_ = std::move(model);
  Refresh();
}

void MenuBarView::SetOwnMenu(QMenu* menu) {
  ownMenu_ = menu;
  Refresh();
}

void MenuBarView::Refresh() {
  bar_.clear();
  // The old menus may be the ones whose click is being handled: delete them once it is over.
  for (const QPointer<QMenu>& menu : menus_)
    if (menu) menu->deleteLater();
  menus_.clear();
  const std::vector<MenuItem> none;
  const std::vector<MenuItem>& items = model_ ? model_->items : none;
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    if (ownMenu_ && items.size() > 1 && i + 1 == items.size()) bar_.addMenu(ownMenu_);
    if (item.separator) {
      bar_.addSeparator();
    } else if (item.IsPopup()) {
      QMenu* menu = bar_.addMenu(LabelOf(item));
      menu->menuAction()->setEnabled(!item.grayed);
      Fill(*menu, *item.submenu);
      menus_.emplace_back(menu);
    } else {
      // A plain command on the bar itself.
      QAction* action = bar_.addAction(LabelOf(item));
      action->setEnabled(!item.grayed);
      const int command = item.command;
      QObject::connect(action, &QAction::triggered, action, [this, command] {
        QTimer::singleShot(0, &context_, [this, command] { onCommand_(command); });
      });
    }
  }
  if (ownMenu_ && items.size() <= 1) bar_.addMenu(ownMenu_);
}

void MenuBarView::Fill(QMenu& target, const Menu& source) {
  for (const MenuItem& item : source.items) {
    if (item.separator) {
      target.addSeparator();
      continue;
    }
    if (item.IsPopup()) {
      QMenu* sub = target.addMenu(LabelOf(item));
      sub->menuAction()->setEnabled(!item.grayed);
      Fill(*sub, *item.submenu);
      continue;
    }
    QAction* action = target.addAction(LabelOf(item));
    action->setEnabled(!item.grayed);
    if (!item.tooltip.empty()) {
      action->setToolTip(QString::fromStdString(item.tooltip));
      target.setToolTipsVisible(true);
    }
    // Only a checked item shows a check box; the mark belongs to the model, so choosing the
    // item must not toggle it: the application decides and the menu is refreshed.
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
    const int command = item.command;
    QObject::connect(action, &QAction::triggered, action, [this, action, command] {
      if (action->isCheckable()) action->setChecked(true);
      QTimer::singleShot(0, &context_, [this, command] { onCommand_(command); });
    });
  }
}

}  // namespace tesselor::platform::qt
