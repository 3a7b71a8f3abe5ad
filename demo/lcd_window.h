// The emulated 320 x 240 display: the planes composed and coloured by the
// firmware's display model, shown 1:1 in the front panel (inside a
// one-pixel border in display mode) or stretched in the magnified view.
#pragma once

#include "gui/bitmap.h"
#include "gui/paint_box.h"

namespace demo {

class LcdWindow : public gui::PaintBox {
 public:
  LcdWindow(gui::Control* parent, bool bordered);

  bool Bordered() const { return bordered_; }
  // The composed display, 320 x 240, as the window shows it.
  static void ComposeInto(gui::Bitmap& image);

 private:
  void Paint();
  bool bordered_;
  gui::Bitmap image_;
};

}  // namespace demo
