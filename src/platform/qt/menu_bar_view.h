// Shows the application's menu model in a QMenuBar: popups, separators, plain items with their
// '&' mnemonics and their "\t" key texts (shown in the shortcut column; no accelerator is
// made), check marks and grayed items. A chosen item reports its command after its menu has
// closed, so that a command that opens a dialog does not open it over the menu.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "platform/menu_model.h"

class QMenu;
class QMenuBar;

namespace tesselor::platform::qt {

class MenuBarView {
 public:
  using CommandHandler = std::function<void(int command)>;

  MenuBarView(QMenuBar& bar, CommandHandler onCommand);
  ~MenuBarView();

  // Shows `model` (null: an empty bar) and rebuilds from it on every Refresh().
  void SetModel(std::shared_ptr<Menu> model);
  void Refresh();
  // A menu of the platform's own (the View menu), kept on the bar before the model's last
  // menu (Help), or after a single one, through every rebuild. The caller owns it.
  void SetOwnMenu(QMenu* menu);

 private:
  void Fill(QMenu& target, const Menu& source);

  QMenuBar& bar_;
  CommandHandler onCommand_;
  std::shared_ptr<Menu> model_;
  QPointer<QMenu> ownMenu_;
  std::vector<QPointer<QMenu>> menus_;  // the bar's top-level menus, owned by the bar
  QObject context_;  // commands still queued when the view goes are dropped with it
};

}  // namespace tesselor::platform::qt
