/*
 * Builds a two-arrow stepper from a plain QWidget holding two QToolButtons. A click on either
 * arrow goes through Press, which moves the position and runs OnClick, while SetRange and
 * SetPosition change it silently. Changes of size or orientation end in Layout, which divides the
 * control between the arrows.
 */
#include "gui/up_down.h"

#include "gui/qt_bridge.h"

#include <QToolButton>

#include <algorithm>

namespace gui {

// Plain pointers are enough here: the buttons are children of the peer widget, and Qt deletes
// children with their parent.
struct UpDown::Qt {
  QToolButton* next = nullptr;
  QToolButton* prev = nullptr;
};

UpDown::UpDown(Control* parent) : Control(parent), qt_(std::make_unique<Qt>()) {
  auto* w = new QWidget(detail::ClientWidgetOf(parent));
  peer().Attach(w);
  qt_->next = new QToolButton(w);
  qt_->prev = new QToolButton(w);
  // Holding an arrow down emits clicked repeatedly, so Press runs once per repeat.
  for (QToolButton* b : {qt_->next, qt_->prev}) b->setAutoRepeat(true);
  QObject::connect(qt_->next, &QToolButton::clicked, [this] { Press(UpDownButton::Next); });
  QObject::connect(qt_->prev, &QToolButton::clicked, [this] { Press(UpDownButton::Prev); });
  SetBounds(0, 0, 17, 25);
  SetOrientation(UpDownOrientation::Vertical);
  Attached();
}

UpDown::~UpDown() = default;

void UpDown::SetRange(int min, int max) {
  min_ = min;
  // A max below min collapses the range to min, since std::clamp needs ordered bounds: (10, 5)
  // becomes 10..10.
  max_ = std::max(min, max);
  position_ = std::clamp(position_, min_, max_);
}

void UpDown::SetPosition(int position) { position_ = std::clamp(position, min_, max_); }

void UpDown::SetOrientation(UpDownOrientation orientation) {
  orientation_ = orientation;
  const bool vertical = orientation == UpDownOrientation::Vertical;
  qt_->next->setArrowType(vertical ? ::Qt::UpArrow : ::Qt::RightArrow);
  qt_->prev->setArrowType(vertical ? ::Qt::DownArrow : ::Qt::LeftArrow);
  qt_->next->setAccessibleName(vertical ? "Up" : "Right");
  qt_->prev->setAccessibleName(vertical ? "Down" : "Left");
  Layout();
}

void UpDown::Press(UpDownButton button) {
  if (!Enabled()) return;
  const int step = button == UpDownButton::Next ? increment_ : -increment_;
  const int next = std::clamp(position_ + step, min_, max_);
  // With increment 10 and max 100, a press at 95 moves to 100; the next one changes nothing and
  // runs no event.
  if (next == position_) return;
  position_ = next;
  detail::Fire(OnClick, this, button);
}

void UpDown::SyncBounds() {
  Control::SyncBounds();
  if (qt_) Layout();
}

void UpDown::Layout() {
  if (!qt_->next) return;
  const int w = Width(), h = Height();
  if (orientation_ == UpDownOrientation::Vertical) {
    qt_->next->setGeometry(0, 0, w, h / 2);
    // The second arrow takes the odd pixel: a height of 25 splits into 12 and 13.
    qt_->prev->setGeometry(0, h / 2, w, h - h / 2);
  } else {
    qt_->prev->setGeometry(0, 0, w / 2, h);
    qt_->next->setGeometry(w / 2, 0, w - w / 2, h);
  }
}

}  // namespace gui
