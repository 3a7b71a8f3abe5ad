// Inside the layer only: the Qt objects behind a menu item.
#pragma once

#include "gui/menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace gui {

struct MenuItem::Qt {
  QPointer<QAction> action;
  QPointer<QMenu> menu;      // the pop-up of an item with items
  QPointer<QMenuBar> bar;    // the root only
  MainMenu* owner = nullptr;  // the root only
};

}  // namespace gui
