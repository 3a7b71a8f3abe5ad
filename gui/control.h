// Controls: the base of every visible component. Its properties (bounds,
// visibility, enabling, font, colour, hint) are the source of truth; the Qt
// widget behind it mirrors them. A control is created with its parent (a
// form, panel or group box) and lives until it or its parent is destroyed;
// forms usually hold their controls as members.
#pragma once

#include "gui/types.h"

#include <string>
#include <vector>

namespace gui {

namespace detail {
struct Peer;
}
class Form;
class Label;
class GroupBox;

class Control : public Component {
 public:
  ~Control() override;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Control* Parent() const { return parent_; }
  // The form the control lies on (a form is its own).
  Form* OwnerForm() const;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
  void SetTop(int top) { SetBounds(left_, top, width_, height_); }
  void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
  void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
  virtual void SetBounds(int left, int top, int width, int height);
  // Size of the area the children are placed in.
  virtual int ClientWidth() const { return width_; }
  virtual int ClientHeight() const { return height_; }

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible and every parent visible.
  bool Showing() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool show);

  const gui::Font& GetFont() const { return font_; }
  void SetFont(const gui::Font& font);
  void SetFontColor(gui::Color color);
  void SetFontBold(bool bold);
  gui::Color GetColor() const { return color_; }
  void SetColor(gui::Color color);

  // The shape of the mouse cursor over this control.
  gui::Cursor MouseCursor() const { return mouseCursor_; }
  void SetMouseCursor(gui::Cursor cursor);

  gui::Align GetAlign() const { return align_; }
  void SetAlign(gui::Align align);

  // A focus given while the form is hidden takes effect when it is shown.
  void SetFocus();
  bool Focused() const;
  void Invalidate();
  // Paints now (pending paint work of the control is done before return).
  void Repaint();

  // The labels that together describe the control (a row's name, its
  // column's heading, its unit): their captions, joined by blanks, are its
  // name for assistive technology as long as it has no caption of its own.
  // A label's FocusControl is the case of one label.
  void SetNameLabels(const std::vector<Label*>& labels);
  const std::vector<Label*>& NameLabels() const { return nameLabels_; }
  // A label repeated in several group boxes (two "IP ADDRESS" rows) names
  // fields a listener cannot tell apart: with this set, the caption of the
  // group box the control sits in goes before the labels' captions.
  void SetGroupInName(bool withGroup);
  // The row of a table whose rows have no label of their own (its number),
  // read after the labels' captions: the cells of one column then differ.
  void SetNameRow(const std::string& row);

  NotifyEvent OnClick;

  const std::vector<Control*>& Controls() const { return children_; }
  // Lays out the children with an Align other than None; returns the part
  // of the client area they leave.
  Rect AlignControls();

  detail::Peer& peer() const { return *peer_; }

  // Return or Escape reached the form: a default or cancel button presses
  // itself and says so.
  virtual bool HandleRoleKey(uint16_t) { return false; }
  // Return on the focused control: a button presses itself.
  virtual bool PressedByReturn() { return false; }
  // Return without Ctrl on the focused control is its own input (a memo's
  // line break), so it presses no default button.
  virtual bool TakesReturn() const { return false; }

 protected:
  // A control without parent is a form.
  explicit Control(Control* parent);
  // Shows the 8-bit texts again in the form's current code page.
  virtual void SyncText() {}
  // The name assistive technology reads: the control's own caption, else
  // the captions of the labels that describe it (with its group before
  // and its row after them, where set), else its hint.
  void SyncName();
  virtual std::string AccessibleCaption() const { return {}; }
  // What assistive technology reads after the name; set with the name.
  virtual void SyncDescription() {}
  // Mirrors the font to the widget; controls with inner parts override it.
  virtual void SyncFont();
  virtual void SyncColor();
  virtual void SyncBounds();
  void FireClick();
  int Charset() const;
  // Called by a derived constructor once its widget is attached: mirrors
  // every property onto it.
  void Attached();
  // The container's client area changed size.
  virtual void ClientResized() { AlignControls(); }

 private:
  friend class Form;
  friend class Label;
  friend class GroupBox;
  void DetachNameLabels();
  Control* parent_;
  std::vector<Control*> children_;
  detail::Peer* peer_;
  int left_ = 0, top_ = 0, width_ = 100, height_ = 25;
  bool visible_ = true;
  bool enabled_ = true;
  std::string hint_;
  std::vector<Label*> nameLabels_;
  bool groupInName_ = false;
  std::string nameRow_;
  bool showHint_ = false;
  gui::Font font_;
  gui::Color color_ = clBtnFace;
  gui::Align align_ = gui::Align::None;
  gui::Cursor mouseCursor_ = gui::Cursor::Default;
  bool aligning_ = false;
};

}  // namespace gui
