/*
 * Connects a Qt widget's paint and mouse events to a control's handlers. Drawing goes through
 * GetCanvas: during a widget paint the control's own canvas is lent the painter of that paint, and
 * during PaintTo the caller's canvas stands in for it, so one OnPaint serves both. Handlers run
 * through Fire, which skips an empty handler and catches what a handler throws.
 */
#include "gui/paint_box.h"

#include "gui/bitmap_impl.h"
#include "gui/qt_bridge.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace gui {

namespace {

ShiftState ShiftOf(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
  ShiftState s = 0;
  if (m & Qt::ShiftModifier) s |= ssShift;
  if (m & Qt::AltModifier) s |= ssAlt;
  if (m & Qt::ControlModifier) s |= ssCtrl;
  if (b & Qt::LeftButton) s |= ssLeft;
  if (b & Qt::RightButton) s |= ssRight;
  if (b & Qt::MiddleButton) s |= ssMiddle;
  return s;
}

MouseButton ButtonOf(Qt::MouseButton b) {
  if (b == Qt::RightButton) return MouseButton::Right;
  if (b == Qt::MiddleButton) return MouseButton::Middle;
  return MouseButton::Left;
}

class PaintWidget : public QWidget {
 public:
  // Without tracking Qt reports moves only while a button is held; OnMouseMove has to run with no
  // button down too.
  PaintWidget(PaintBox* owner, QWidget* parent) : QWidget(parent), owner_(owner) { setMouseTracking(true); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    Canvas& canvas = owner_->GetCanvas();
    canvas.impl().external = &p;
    detail::Fire(owner_->OnPaint, owner_);
    // The painter ends with this method, so the canvas must not keep its address. Fire catches
    // what OnPaint throws, so the reset still runs.
    canvas.impl().external = nullptr;
  }
  void mousePressEvent(QMouseEvent* e) override {
    const QPoint pt = e->position().toPoint();
    detail::Fire(owner_->OnMouseDown, owner_, ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), pt.x(),
                 pt.y());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    const QPoint pt = e->position().toPoint();
    detail::Fire(owner_->OnMouseUp, owner_, ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), pt.x(),
                 pt.y());
    // A click needs the release inside the widget, and it is reported after OnMouseUp.
    if (e->button() == Qt::LeftButton && rect().contains(pt)) detail::Fire(owner_->OnClick, owner_);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    const QPoint pt = e->position().toPoint();
    detail::Fire(owner_->OnMouseMove, owner_, ShiftOf(e->modifiers(), e->buttons()), pt.x(), pt.y());
  }
  void wheelEvent(QWheelEvent* e) override {
    bool handled = false;
    const QPoint pt = e->position().toPoint();
    detail::Fire(owner_->OnMouseWheel, owner_, ShiftOf(e->modifiers(), e->buttons()), e->angleDelta().y(),
                 Point{pt.x(), pt.y()}, handled);
    // A wheel event left unaccepted goes on to the parent widget; handled starts false, so that is
    // the case without a handler.
    e->setAccepted(handled);
  }

 private:
  PaintBox* owner_;
};

}  // namespace

PaintBox::PaintBox(Control* parent) : Control(parent), canvas_(std::make_unique<Canvas>()) {
  peer().Attach(new PaintWidget(this, detail::ClientWidgetOf(parent)));
  SetBounds(0, 0, 105, 105);
  Attached();
}

PaintBox::~PaintBox() = default;

Canvas& PaintBox::GetCanvas() { return target_ ? *target_ : *canvas_; }

void PaintBox::PaintTo(Canvas& canvas) {
  target_ = &canvas;
  detail::Fire(OnPaint, this);
  target_ = nullptr;
}

}  // namespace gui
