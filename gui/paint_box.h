// A control its owner draws: OnPaint draws on the control's canvas whenever
// it must be shown, and mouse events come with client coordinates. Charts
// and custom displays are built on it.
#pragma once

#include "gui/canvas.h"
#include "gui/control.h"

#include <memory>

namespace gui {

class PaintBox : public Control {
 public:
  explicit PaintBox(Control* parent);
  ~PaintBox() override;
  // Valid while OnPaint runs.
  Canvas& GetCanvas();
  // Runs OnPaint onto another canvas (a bitmap or a printer page).
  void PaintTo(Canvas& canvas);

  NotifyEvent OnPaint;
  MouseEvent OnMouseDown;
  MouseEvent OnMouseUp;
  MouseMoveEvent OnMouseMove;
  MouseWheelEvent OnMouseWheel;

 private:
  std::unique_ptr<Canvas> canvas_;
  Canvas* target_ = nullptr;
};

}  // namespace gui
