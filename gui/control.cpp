/*
 * Holds the state of a control (bounds, font, colours, visibility, name) apart from its Qt widget,
 * which may not exist yet. Setters store the value first and then pass it on if there is a widget;
 * Attached passes on what was stored before. Parents and children point at each other, and a
 * change to an aligned child's size or visibility makes the parent lay out its children again
 * through AlignControls. Labels that name a control are linked both ways, so the links have to be
 * undone on both sides.
 */
#include "gui/control.h"

#include "gui/form.h"
#include "gui/qt_bridge.h"
#include "gui/std_controls.h"

#include <QPalette>

#include <algorithm>

namespace gui {

Control::Control(Control* parent) : parent_(parent), peer_(new detail::Peer{this, {}, {}}) {
  if (parent_) {
    parent_->children_.push_back(this);
    // The font is copied once, so a later change to the parent's font does not reach this control.
    font_ = parent_->font_;
  }
}

Control::~Control() {
  DetachNameLabels();
  // Children are not deleted with their parent; they only lose the pointer to it.
  for (Control* child : children_) child->parent_ = nullptr;
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  delete peer_->widget.data();
  delete peer_;
}

Form* Control::OwnerForm() const {
  const Control* c = this;
  while (c->parent_) c = c->parent_;
  // The topmost ancestor decides: the result is null when it is not a Form, for instance in a
  // control tree not yet placed on one.
  return dynamic_cast<Form*>(const_cast<Control*>(c));
}

int Control::Charset() const {
  const Form* form = OwnerForm();
  return form ? form->GetCharset() : font_.Charset;
}

void Control::Attached() {
  SyncBounds();
  SyncFont();
  SyncColor();
  SyncText();
  SyncName();
  // The widget must exist by now, since it is used below without a check.
  QWidget* w = peer_->widget;
  w->setEnabled(enabled_);
  w->setToolTip(showHint_ ? detail::ToScreen(hint_, Charset()) : QString());
  // A control without a parent is not shown or hidden here.
  if (parent_) w->setVisible(visible_);
}

void Control::SetBounds(int left, int top, int width, int height) {
  // Worked out before the fields change, because ClientResized is to run only for a new size and
  // not for a mere move.
  const bool resized = width != width_ || height != height_;
  if (left == left_ && top == top_ && !resized) return;
  left_ = left;
  top_ = top;
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  SyncBounds();
  if (resized) ClientResized();
  // AlignControls itself calls SetBounds on the children; aligning_ keeps that from starting the
  // layout over again.
  if (parent_ && align_ != gui::Align::None && !parent_->aligning_) parent_->AlignControls();
}

void Control::SyncBounds() {
  if (peer_->widget) peer_->widget->setGeometry(left_, top_, width_, height_);
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (peer_->widget) peer_->widget->setVisible(visible);
  // Hidden children take no room, so the siblings have to close the gap or give way.
  if (parent_ && align_ != gui::Align::None) parent_->AlignControls();
}

bool Control::Showing() const {
  // One hidden ancestor is enough to make the control count as not showing, even if its own flag
  // is set.
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

void Control::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (peer_->widget) peer_->widget->setEnabled(enabled);
}

void Control::SetHint(const std::string& hint) {
  hint_ = hint;
  if (peer_->widget) peer_->widget->setToolTip(showHint_ ? detail::ToScreen(hint_, Charset()) : QString());
  // The hint also serves as the accessible name when nothing else gives one.
  SyncName();
}

void Control::SetNameLabels(const std::vector<Label*>& labels) {
  // The old links go first, so a label that is in both lists does not end up naming this control
  // twice.
  DetachNameLabels();
  nameLabels_ = labels;
  for (Label* label : nameLabels_) label->named_.push_back(this);
  SyncName();
}

void Control::SetGroupInName(bool withGroup) {
  groupInName_ = withGroup;
  SyncName();
}

void Control::SetNameRow(const std::string& row) {
  nameRow_ = row;
  SyncName();
}

void Control::DetachNameLabels() {
  for (Label* label : nameLabels_) {
    std::erase(label->named_, this);
    if (label->focusControl_ == this) label->focusControl_ = nullptr;
  }
  nameLabels_.clear();
}

void Control::SyncName() {
  if (!peer_->widget) return;
  // The control's own caption wins. Without one, the name is built from the labels, the row and,
  // if asked for, the group: label "From", row "2" and group "Range" give "Range From 2". Row and
  // group are added only when a label gave some text.
  std::string name = AccessibleCaption();
  if (name.empty()) {
    for (const Label* label : nameLabels_) {
      if (label->Caption().empty()) continue;
      if (!name.empty()) name += ' ';
      name += label->Caption();
    }
    if (!name.empty() && !nameRow_.empty()) name += ' ' + nameRow_;
    // The search goes outwards and stops at the nearest enclosing group box.
    const Control* group = parent_;
    while (group && !dynamic_cast<const GroupBox*>(group)) group = group->parent_;
    if (groupInName_ && group && !name.empty() && !group->AccessibleCaption().empty()) {
      name = group->AccessibleCaption() + ' ' + name;
    }
  }
  if (name.empty()) name = hint_;
  peer_->widget->setAccessibleName(detail::AccessibleText(name, Charset()));
  SyncDescription();
}

void Control::SetShowHint(bool show) {
  showHint_ = show;
  SetHint(hint_);
}

void Control::SetFont(const gui::Font& font) {
  font_ = font;
  SyncFont();
}

void Control::SetFontColor(gui::Color color) {
  font_.Color = color;
  SyncFont();
}

void Control::SetFontBold(bool bold) {
  font_.Bold = bold;
  SyncFont();
}

void Control::SyncFont() {
  QWidget* w = peer_->widget;
  if (!w) return;
  w->setFont(detail::ToQFont(font_, 96));
  // Starting from the widget's current palette keeps the background that SyncColor has set, as
  // SyncColor in turn keeps the text colours.
  QPalette pal = w->palette();
  const QColor text = detail::ToQColor(font_.Color);
  // The disabled group keeps the style's greyed text, so that a disabled
  // control reads as disabled whatever its font colour.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::WindowText, text);
    pal.setColor(group, QPalette::Text, text);
    pal.setColor(group, QPalette::ButtonText, text);
  }
  w->setPalette(pal);
}

void Control::SetColor(gui::Color color) {
  color_ = color;
  SyncColor();
}

void Control::SetMouseCursor(gui::Cursor cursor) {
  mouseCursor_ = cursor;
  QWidget* w = peer_->widget;
  if (!w) return;
  switch (cursor) {
    case gui::Cursor::Default:
      w->unsetCursor();
      break;
    case gui::Cursor::HourGlass:
      w->setCursor(Qt::WaitCursor);
      break;
    case gui::Cursor::Cross:
      w->setCursor(Qt::CrossCursor);
      break;
  }
}

void Control::SyncColor() {
  QWidget* w = peer_->widget;
  if (!w) return;
  QPalette pal = w->palette();
  const QColor back = detail::ToQColor(color_);
  // Qt widgets take their background from different roles: windows and labels from Window, edits
  // and lists from Base, push buttons from Button.
  pal.setColor(QPalette::Window, back);
  pal.setColor(QPalette::Base, back);
  pal.setColor(QPalette::Button, back);
  w->setPalette(pal);
}

void Control::SetAlign(gui::Align align) {
  align_ = align;
  if (parent_) parent_->AlignControls();
}

void Control::SetFocus() {
  if (peer_->widget) peer_->widget->setFocus(Qt::OtherFocusReason);
}

bool Control::Focused() const { return peer_->widget && peer_->widget->hasFocus(); }

void Control::Invalidate() {
  if (peer_->widget) peer_->widget->update();
}

void Control::Repaint() {
  if (peer_->widget) peer_->widget->repaint();
}

void Control::FireClick() { detail::Fire(OnClick, this); }

Rect Control::AlignControls() {
  // r is the room still free, and each edge pass cuts its strip from it. In a client area of
  // 200x100, a top child 20 high and a left child 50 wide leave a client child at (50, 20) with
  // 150x80.
  Rect r{0, 0, ClientWidth(), ClientHeight()};
  aligning_ = true;
  // The class library's order: top, bottom, left, right, then the client.
  const gui::Align order[] = {gui::Align::Top, gui::Align::Bottom, gui::Align::Left, gui::Align::Right,
                              gui::Align::Client};
  for (gui::Align pass : order) {
    for (Control* c : children_) {
      // Children on the same edge are stacked inwards in the order in which they were added.
      if (c->align_ != pass || !c->visible_) continue;
      switch (pass) {
        case gui::Align::Top:
          c->SetBounds(r.Left, r.Top, r.Width(), c->height_);
          r.Top += c->height_;
          break;
        case gui::Align::Bottom:
          c->SetBounds(r.Left, r.Bottom - c->height_, r.Width(), c->height_);
          r.Bottom -= c->height_;
          break;
        case gui::Align::Left:
          c->SetBounds(r.Left, r.Top, c->width_, r.Height());
          r.Left += c->width_;
          break;
        case gui::Align::Right:
          c->SetBounds(r.Right - c->width_, r.Top, c->width_, r.Height());
          r.Right -= c->width_;
          break;
        case gui::Align::Client:
          // The client pass does not shrink r, so several client children would share the same
          // area.
          c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
          break;
        case gui::Align::None:
          break;
      }
    }
  }
  aligning_ = false;
  // The caller gets the room left over by the four edges, whether or not a client child fills it.
  return r;
}

}  // namespace gui
