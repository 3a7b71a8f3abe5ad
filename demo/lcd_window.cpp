/*
 * Draws the firmware's display planes into a bitmap and stretches that over the control, inside a
 * black frame if bordered.
 */
#include "demo/lcd_window.h"

#include "firmware/core/lcd_model.h"
#include "gui/bitmap_pixels.h"
#include "gui/canvas.h"

namespace demo {

LcdWindow::LcdWindow(gui::Control* parent, bool bordered) : gui::PaintBox(parent), bordered_(bordered) {
  OnPaint = [this](gui::Component*) { Paint(); };
}

void LcdWindow::ComposeInto(gui::Bitmap& image) {
  // One buffer serves every call and is overwritten each time, so calls must not overlap.
  static firmware::DisplayImage pixels;
  firmware::ComposeDisplayImage(pixels);
  gui::SetBitmapPixels(image, firmware::kLcdWidth, firmware::kLcdHeight, pixels.data());
}

void LcdWindow::Paint() {
  // Composed at every paint, so the window always shows the planes as they are.
  ComposeInto(image_);
  gui::Canvas& canvas = GetCanvas();
  gui::Rect area{0, 0, Width(), Height()};
  if (bordered_) {
    canvas.Brush = gui::Brush{gui::clBlack};
    canvas.FrameRect(area);
    // One pixel less on each side: a 322 x 242 control leaves 320 x 240, so the picture is not
    // scaled.
    area = gui::Rect{1, 1, Width() - 1, Height() - 1};
  }
  canvas.StretchDraw(area, image_);
}

}  // namespace demo
