#include "gui/suite_icon.h"

#include "gui/canvas.h"

namespace gui {

Bitmap DrawSuiteIcon() {
  Bitmap icon(kSuiteIconSize, kSuiteIconSize);
  Canvas& c = icon.GetCanvas();
  c.Pen.Color = kSuiteIconClear;
  c.Brush.Color = kSuiteIconClear;
  c.Rectangle(0, 0, kSuiteIconSize, kSuiteIconSize);
  // The pair: one red and one black wire out of the top.
  c.Pen.Width = 2;
  c.Pen.Color = clRed;
  c.MoveTo(12, 7);
  c.LineTo(9, 1);
  c.Pen.Color = clBlack;
  c.MoveTo(20, 7);
  c.LineTo(23, 1);
  c.Pen.Width = 1;
  // The case, its screen with a step in the trace, and two rows of keys.
  c.Pen.Color = clBlack;
  c.Brush.Color = 0x505050;
  c.Rectangle(6, 6, 26, 31);
  c.Brush.Color = 0x60C060;
  c.Rectangle(8, 8, 24, 18);
  c.Pen.Color = 0x003000;
  c.Polyline({{9, 15}, {13, 15}, {14, 11}, {17, 11}, {18, 14}, {23, 14}});
  c.Pen.Color = clBlack;
  c.Brush.Color = clSilver;
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 3; ++col) c.Rectangle(9 + col * 5, 21 + row * 4, 13 + col * 5, 24 + row * 4);
  }
  return icon;
}

}  // namespace gui
