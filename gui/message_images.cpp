/*
 * Paints a message picture in one pass: a background square, then the shape for the kind, then a
 * mark over it. The shapes are placed by fractions of size, so they scale with it. The error cross
 * is made of lines and returns early; the other two kinds share the text code after the switch.
 */
#include "gui/message_images.h"

#include <string>

#include "gui/canvas.h"

namespace gui {

Bitmap DrawMessageImage(MessageImage kind, int size) {
  Bitmap image(size, size);
  Canvas& c = image.GetCanvas();
  c.Brush.Color = clBtnFace;
  c.Pen.Color = clBtnFace;
  c.Rectangle(0, 0, size, size);
  // The margin in whole pixels: a size of 48 gives 4, so the disc's box runs from 4 to 44.
  const int m = size / 10;
  c.Pen.Color = clBlack;
  c.Pen.Width = 1;
  switch (kind) {
    case MessageImage::Error:
      c.Brush.Color = clRed;
      c.Ellipse(m, m, size - m, size - m);
      c.Pen.Color = clWhite;
      c.Pen.Width = size / 10;
      c.MoveTo(size * 3 / 10, size * 3 / 10);
      c.LineTo(size * 7 / 10, size * 7 / 10);
      c.MoveTo(size * 7 / 10, size * 3 / 10);
      c.LineTo(size * 3 / 10, size * 7 / 10);
      return image;
    case MessageImage::Warning:
      c.Brush.Color = clYellow;
      c.Polygon({{size / 2, m}, {size - m, size - m}, {m, size - m}});
      break;
    case MessageImage::Question:
      c.Brush.Color = clBlue;
      c.Ellipse(m, m, size - m, size - m);
      break;
  }
  c.Font.Name = "Arial";
  c.Font.Bold = true;
  c.Font.Size = size / 3;
  c.Font.Color = kind == MessageImage::Warning ? clBlack : clWhite;
  c.Brush.Style = BrushStyle::Clear;
  const std::string mark = kind == MessageImage::Warning ? "!" : "?";
  c.TextOut((size - c.TextWidth(mark)) / 2, (size - c.TextHeight(mark)) / 2 + m / 2, mark);
  return image;
}

}  // namespace gui
