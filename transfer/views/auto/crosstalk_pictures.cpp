/*
 * Draws a crosstalk diagram into a bitmap with plain canvas calls. DrawCrosstalkPicture paints the
 * ground, the wires and the end boxes, then the loops or arrows for the requested kind, and the
 * captions last. The helpers share one canvas and leave pen and brush settings behind, so the
 * order of the steps matters.
 */
#include "transfer/views/auto/crosstalk_pictures.h"

#include <cmath>
#include <vector>

namespace transfer {

namespace {

constexpr int kBoxWidth = 50, kBoxTop = 22, kBoxBottom = 72;
constexpr int kLeftBox = 4, kRightBox = kCrosstalkPictureWidth - 4 - kBoxWidth;
constexpr int kLineStart = kLeftBox + kBoxWidth, kLineEnd = kRightBox;
// Pair 1 is the upper two wires, pair 2 the lower two.
constexpr int kWires[4] = {32, 40, 54, 62};
// The middles of the pairs, where the arrows leave and arrive.
constexpr int kPair1 = 36, kPair2 = 58;
constexpr gui::Color kArrowColor = 0x0000C0;

void Box(gui::Canvas& c, int left) {
  c.Brush.Color = 0xE0E0E0;
  c.Pen.Color = gui::clBlack;
  c.Rectangle(left, kBoxTop, left + kBoxWidth, kBoxBottom);
  c.Font.Bold = true;
  // Measured after bold is switched on, as the text would otherwise be centred by the narrower
  // normal width.
  const int w = c.TextWidth("VKT");
  c.TextOut(left + (kBoxWidth - w) / 2, (kBoxTop + kBoxBottom - c.TextHeight("VKT")) / 2, "VKT");
  c.Font.Bold = false;
}

// An arrow head at (x, y) pointing along (dx, dy).
void Head(gui::Canvas& c, int x, int y, double dx, double dy) {
  // Scales the direction to length 1, so a head has the same size on any line; a zero direction
  // would divide by zero and draws nothing.
  const double length = std::hypot(dx, dy);
  if (length == 0) return;
  const double ux = dx / length, uy = dy / length;
  // Steps back from the tip by along and sideways by across. For a head pointing right, at(8, 4)
  // is (x - 8, y + 4).
  const auto at = [&](double along, double across) {
    return gui::Point{static_cast<int>(std::lround(x - ux * along - uy * across)),
                      static_cast<int>(std::lround(y - uy * along + ux * across))};
  };
  c.Brush.Style = gui::BrushStyle::Solid;
  c.Brush.Color = kArrowColor;
  c.Polygon({{x, y}, at(8, 4), at(8, -4)});
}

// Near end: a half loop that leaves pair 1 and returns into pair 2 at the
// same end, bulging into the line.
void Loop(gui::Canvas& c, int x, int direction) {
  std::vector<gui::Point> points;
  const double cy = (kPair1 + kPair2) / 2.0, ry = (kPair2 - kPair1) / 2.0, rx = 34;
  // The angle runs from -90 to 90 degrees: y starts at 47 - 11 = 36 on pair 1, the middle point
  // lies 34 pixels into the line, and the last lands at 58 on pair 2.
  for (int i = 0; i <= 16; ++i) {
    const double a = -M_PI / 2 + M_PI * i / 16;
    points.push_back({static_cast<int>(std::lround(x + direction * rx * std::cos(a))),
                      static_cast<int>(std::lround(cy + ry * std::sin(a)))});
  }
  c.Pen.Color = kArrowColor;
  c.Pen.Width = 2;
  c.Polyline(points);
  c.Pen.Width = 1;
  Head(c, points.back().X, points.back().Y, -direction, 0);
}

void Arrow(gui::Canvas& c, int x0, int y0, int x1, int y1) {
  c.Pen.Color = kArrowColor;
  c.Pen.Width = 2;
  c.MoveTo(x0, y0);
  c.LineTo(x1, y1);
  c.Pen.Width = 1;
  Head(c, x1, y1, x1 - x0, y1 - y0);
}

}  // namespace

gui::Bitmap DrawCrosstalkPicture(Crosstalk kind) {
  gui::Bitmap picture(kCrosstalkPictureWidth, kCrosstalkPictureHeight);
  gui::Canvas& c = picture.GetCanvas();
  c.Brush.Color = gui::clWhite;
  c.FillRect({0, 0, kCrosstalkPictureWidth, kCrosstalkPictureHeight});
  c.Pen.Color = gui::clBlack;
  for (int y : kWires) {
    c.MoveTo(kLineStart, y);
    c.LineTo(kLineEnd, y);
  }
  Box(c, kLeftBox);
  Box(c, kRightBox);
  c.Brush.Style = gui::BrushStyle::Clear;
  const int middle = kCrosstalkPictureWidth / 2;
  c.TextOut(middle - c.TextWidth("Pair 1") / 2, kWires[0] - c.TextHeight("Pair 1") - 2, "Pair 1");
  c.TextOut(middle - c.TextWidth("Pair 2") / 2, kWires[3] + 2, "Pair 2");
  const char* label = kind == Crosstalk::Near ? "NEXT" : "FEXT";
  const int labelTop = kWires[3] + 2;
  if (kind == Crosstalk::Near) {
    Loop(c, kLineStart + 4, 1);
    Loop(c, kLineEnd - 4, -1);
  } else {
    // The arrows cross: each leaves pair 1 at one end and arrives on pair 2 at the other.
    Arrow(c, kLineStart + 8, kPair1, kLineEnd - 8, kPair2);
    Arrow(c, kLineEnd - 8, kPair1, kLineStart + 8, kPair2);
  }
  c.Brush.Style = gui::BrushStyle::Solid;
  // Head leaves the brush in the arrow colour, so white must return before the captions are
  // written.
  c.Brush.Color = gui::clWhite;
  c.Font.Color = kArrowColor;
  c.TextOut(kLineStart + 6, labelTop, label);
  c.TextOut(kLineEnd - 6 - c.TextWidth(label), labelTop, label);
  return picture;
}

}  // namespace transfer
