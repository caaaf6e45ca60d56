// Menus as data. The application builds and changes these trees; the platform shows whatever
// the bar holds and reports chosen commands back by identifier. A game's read and write trees
// are built once and hung under the bar by sharing the submenu.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tesselor::platform {

struct Menu;

struct MenuItem {
  std::string label;  // keeps its '&' mnemonic and its "\t" key text
  int command = 0;    // 0 for popups and separators
  bool separator = false;
  bool grayed = false;
  bool checked = false;
  std::shared_ptr<Menu> submenu;  // non-null for a popup item
  std::string tooltip;            // shown when the pointer rests on the item; empty: none

  bool IsPopup() const { return submenu != nullptr; }
};

struct Menu {
  std::vector<MenuItem> items;

  MenuItem& AppendItem(std::string label, int command) {
    MenuItem item;
    item.label = std::move(label);
    item.command = command;
    items.push_back(std::move(item));
    return items.back();
  }
  MenuItem& AppendPopup(std::string label, std::shared_ptr<Menu> submenu) {
    MenuItem item;
    item.label = std::move(label);
    item.submenu = std::move(submenu);
    items.push_back(std::move(item));
    return items.back();
  }
  void AppendSeparator() {
    MenuItem item;
    item.separator = true;
    items.push_back(std::move(item));
  }
};

// Depth-first search for the item carrying `command`; null when no item does.
inline MenuItem* FindMenuItem(Menu& menu, int command) {
  for (MenuItem& item : menu.items) {
    if (!item.separator && !item.IsPopup() && item.command == command) return &item;
    if (item.IsPopup())
      if (MenuItem* found = FindMenuItem(*item.submenu, command)) return found;
  }
  return nullptr;
}

}  // namespace tesselor::platform
