/*
 * Keeps one held state, down_, in step with a Qt button and reports each change of it once. Qt's
 * signals, the loss of the mouse and calls from code all end in Press and Release, which return at
 * once when the state is already right. A repeated press or release therefore fires no second
 * event.
 */
#include "gui/picture_button.h"

#include "gui/bitmap_impl.h"
#include "gui/qt_bridge.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>

namespace gui {

struct PictureButtonBridge {
  // The picture is chosen from down_ at each paint, so a change of state needs no more than a
  // repaint.
  static const QImage& Picture(const PictureButton& b) {
    return detail::ImageOf(b.down_ ? b.down_picture_ : b.up_);
  }
};

namespace {

// QAbstractButton brings the accessible button role with its press action;
// the press and release signals feed the control's state.
class PictureButtonWidget : public QAbstractButton {
 public:
  PictureButtonWidget(PictureButton* owner, QWidget* parent) : QAbstractButton(parent), owner_(owner) {
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::pressed, [this] { detail::Guard([this] { owner_->Press(); }); });
    connect(this, &QAbstractButton::released, [this] { detail::Guard([this] { owner_->Release(); }); });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QImage& picture = PictureButtonBridge::Picture(*owner_);
    if (!picture.isNull()) p.drawImage(0, 0, picture);
  }
  // A held button stays held while the mouse strays off it, as with a
  // captured mouse; only the release ends the press.
  bool hitButton(const QPoint&) const override { return true; }
  void changeEvent(QEvent* e) override {
    QAbstractButton::changeEvent(e);
    // ActivationChange comes when the window gains activation as well as when it loses it; only
    // the loss ends a press.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow()) LoseMouse();
  }
  void hideEvent(QHideEvent* e) override {
    QAbstractButton::hideEvent(e);
    LoseMouse();
  }

 private:
  void LoseMouse() {
    // Tested first, so hiding or deactivating a button at rest fires nothing.
    if (!owner_->Down()) return;
    setDown(false);
    detail::Guard([this] { owner_->Release(); });
  }
  PictureButton* owner_;
};

}  // namespace

PictureButton::PictureButton(Control* parent) : Control(parent) {
  peer().Attach(new PictureButtonWidget(this, detail::ClientWidgetOf(parent)));
  SetBounds(0, 0, 36, 36);
  Attached();
}

void PictureButton::SetPictures(const Bitmap& up, const Bitmap& down) {
  up_ = up;
  down_picture_ = down;
  Invalidate();
}

void PictureButton::SetAccessibleName(const std::string& name) {
  accessibleName_ = name;
  SyncName();
}

void PictureButton::Press() {
  if (down_) return;
  // Set before OnPress fires: a handler that asks Down gets true, and a Press called from inside
  // it returns at once.
  down_ = true;
  if (auto* w = static_cast<QAbstractButton*>(peer().widget.data())) w->setDown(true);
  Repaint();
  detail::Fire(OnPress, this);
}

void PictureButton::Release() {
  if (!down_) return;
  down_ = false;
  if (auto* w = static_cast<QAbstractButton*>(peer().widget.data())) w->setDown(false);
  Repaint();
  detail::Fire(OnRelease, this);
}

void PictureButton::Click() {
  // On a button already held this Press does nothing and the Release ends the hold, so only
  // OnRelease runs.
  Press();
  Release();
}

}  // namespace gui
