// The main menu of a form and its items. Captions may carry '&' before the
// accelerator letter; a caption "-" is a separator.
#pragma once

#include "gui/types.h"

#include <memory>
#include <string>
#include <vector>

namespace gui {

class Form;
class MenuItem;

class MenuItem : public Component {
 public:
  // Items are created under their parent item or the menu's top level.
  explicit MenuItem(MenuItem* parent, const std::string& caption = "");
  ~MenuItem() override;
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // An item that cannot be reached (it or a parent disabled or hidden) does
  // not react to the user; Click from code always runs OnClick.
  bool Reachable() const;
  void Click();
  // A choice of the user: runs OnClick only when the item is reachable.
  void Choose();

  MenuItem* Parent() const { return parent_; }
  const std::vector<MenuItem*>& Items() const { return items_; }
  bool IsSeparator() const { return caption_ == "-"; }

  NotifyEvent OnClick;

  struct Qt;
  const Qt& qt() const { return *qt_; }

 private:
  friend class MainMenu;
  MenuItem();
  void Sync();
  void MatchBarFont();
  MenuItem* parent_ = nullptr;
  std::vector<MenuItem*> items_;
  std::string caption_;
  bool checked_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  std::unique_ptr<Qt> qt_;
};

class MainMenu : public Component {
 public:
  explicit MainMenu(Form* form);
  ~MainMenu() override;
  // The invisible root whose children are the menu bar's entries.
  MenuItem* Items() { return &root_; }
  Form* OwnerForm() const { return form_; }
  // Shows the captions again in the form's current code page.
  void Refresh();

 private:
  Form* form_;
  MenuItem root_;
};

}  // namespace gui
