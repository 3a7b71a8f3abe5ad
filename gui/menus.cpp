/*
 * Builds a form's main menu as a tree of items, where each item below the root drives one QAction.
 * Children of the root go on the menu bar, other children into a pop-up of their parent. The
 * setters store a value and call Sync, which writes the item and all below it to Qt. A user's
 * choice arrives through the action's signal in Choose, which checks that the item can be reached
 * before it runs OnClick.
 */
#include "gui/menus.h"

#include "gui/form.h"
#include "gui/form_bridge.h"
#include "gui/menu_bridge.h"
#include "gui/qt_bridge.h"

#include <algorithm>

namespace gui {

namespace {
const MenuItem* RootOf(const MenuItem* item) {
  while (item->Parent()) item = item->Parent();
  return item;
}
}  // namespace

// Pop-ups are windows of their own: without this they take the desktop's
// font instead of the menu bar's.
void MenuItem::MatchBarFont() {
  const MenuItem* root = RootOf(this);
  if (qt_->menu && root->qt_->bar) qt_->menu->setFont(root->qt_->bar->font());
}

MenuItem::MenuItem() : qt_(std::make_unique<Qt>()) {}

MenuItem::MenuItem(MenuItem* parent, const std::string& caption)
    : parent_(parent), caption_(caption), qt_(std::make_unique<Qt>()) {
  qt_->action = new QAction(nullptr);
  QObject::connect(qt_->action, &QAction::triggered, [this] { Choose(); });
  if (parent_) {
    parent_->items_.push_back(this);
    if (parent_->qt_->bar) {
      parent_->qt_->bar->addAction(qt_->action);
    } else {
      // The pop-up is made with the first child, so an item without children stays a plain entry.
      if (!parent_->qt_->menu) {
        parent_->qt_->menu = new QMenu();
        parent_->qt_->action->setMenu(parent_->qt_->menu);
        parent_->MatchBarFont();
      }
      parent_->qt_->menu->addAction(qt_->action);
    }
  }
  Sync();
}

MenuItem::~MenuItem() {
  // Children are not owned: they are cut loose and live on without a parent. The Qt objects are
  // held by guarded pointers, so one that Qt has deleted already is null here.
  for (MenuItem* child : items_) child->parent_ = nullptr;
  if (parent_) std::erase(parent_->items_, this);
  delete qt_->menu.data();
  delete qt_->action.data();
}

void MenuItem::Sync() {
  QAction* a = qt_->action;
  if (!a) return;
  const MenuItem* root = RootOf(this);
  // An item whose topmost parent belongs to no menu has no form to ask and takes ANSI_CHARSET.
  const Form* form = root->qt_->owner ? root->qt_->owner->OwnerForm() : nullptr;
  const int charset = form ? form->GetCharset() : ANSI_CHARSET;
  a->setSeparator(IsSeparator());
  // A separator with a text is drawn as a titled section: it carries none.
  a->setText(IsSeparator() ? QString() : detail::ToScreen(caption_, charset));
  // Comes before setChecked, because Qt ignores a check on an action that is not checkable.
  a->setCheckable(checked_);
  a->setChecked(checked_);
  a->setEnabled(enabled_);
  a->setVisible(visible_);
  MatchBarFont();
  for (MenuItem* child : items_) child->Sync();
}

void MenuItem::SetCaption(const std::string& caption) {
  caption_ = caption;
  Sync();
}

void MenuItem::SetChecked(bool checked) {
  checked_ = checked;
  Sync();
}

void MenuItem::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Sync();
}

void MenuItem::SetVisible(bool visible) {
  visible_ = visible;
  Sync();
}

bool MenuItem::Reachable() const {
  // The walk includes the root, so disabling or hiding that makes the whole menu unreachable.
  for (const MenuItem* item = this; item; item = item->parent_) {
    if (!item->enabled_ || !item->visible_) return false;
  }
  return true;
}

void MenuItem::Click() { detail::Fire(OnClick, this); }

void MenuItem::Choose() {
  if (Reachable() && !IsSeparator()) Click();
}

MainMenu::MainMenu(Form* form) : form_(form) {
  auto* bar = new QMenuBar(form->peer().widget);
  bar->setObjectName("gui_menubar");
  bar->setNativeMenuBar(false);
  bar->show();
  // Has to be set before the first item is created, which looks for it to choose between bar and
  // pop-up.
  root_.qt_->bar = bar;
  root_.qt_->owner = this;
  form->SetMenu(this);
}

MainMenu::~MainMenu() {
  // The form lets go of the menu before its bar is deleted, unless it has another menu by now.
  if (form_ && form_->Menu() == this) form_->SetMenu(nullptr);
  delete root_.qt_->bar.data();
}

void MainMenu::Refresh() {
  // The root has no action, and Sync would return at once for it.
  for (MenuItem* item : root_.items_) item->Sync();
}

}  // namespace gui
