// The drawing surface of windows, in-memory bitmaps and printer pages. The
// same drawing code serves all three; sizes are in the device's pixels
// (96 per inch on screen and in bitmaps, 300 on the printer), fonts in
// points. Texts are 8-bit in the code page of Font.Charset.
#pragma once

#include "gui/types.h"

#include <memory>
#include <string>
#include <vector>

namespace gui {

class Bitmap;

enum class PenStyle { Solid, Dash, Dot, DashDot, Clear };
enum class BrushStyle { Solid, Clear };

struct Pen {
  gui::Color Color = clBlack;
  int Width = 1;
  PenStyle Style = PenStyle::Solid;
};

struct Brush {
  gui::Color Color = clWhite;
  BrushStyle Style = BrushStyle::Solid;
};

class Canvas {
 public:
  Canvas();
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  gui::Pen Pen;
  gui::Brush Brush;
  gui::Font Font;

  void MoveTo(int x, int y);
  // A line from the pen position to (x, y), which becomes the new position;
  // the end point itself is not drawn, as on the desktop.
  void LineTo(int x, int y);
  Point PenPos() const;
  // Outline with the pen, inside filled with the brush; right and bottom
  // are exclusive.
  void Rectangle(int left, int top, int right, int bottom);
  void Rectangle(const Rect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void FillRect(const Rect& r);
  void FrameRect(const Rect& r);
  void Ellipse(int left, int top, int right, int bottom);
  void Polyline(const std::vector<Point>& points);
  void Polygon(const std::vector<Point>& points);
  // Text with its top-left corner at (x, y), on the brush colour unless the
  // brush is clear.
  void TextOut(int x, int y, const std::string& text);
  // Text turned a quarter turn anticlockwise, reading upwards (a vertical
  // axis title): (x, y) is the bottom-left corner of the turned text, which
  // rises from y and spans TextHeight to the right of x.
  void TextOutUp(int x, int y, const std::string& text);
  // Text clipped to r.
  void TextRect(const Rect& r, int x, int y, const std::string& text);
  int TextWidth(const std::string& text);
  int TextHeight(const std::string& text);
  void Draw(int x, int y, const Bitmap& bitmap);
  void StretchDraw(const Rect& r, const Bitmap& bitmap);
  gui::Color Pixel(int x, int y);
  void SetPixel(int x, int y, gui::Color color);
  int PixelsPerInch() const;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace gui
