#include "pareditor/forms/band_plan_pictures.h"

#include <algorithm>
#include <vector>

#include "gui/canvas.h"
#include "pareditor/forms/par_edit1_form.h"

namespace pareditor {

namespace {

constexpr int kWidth = 124;
constexpr int kHeight = 50;
constexpr int kLegendWidth = 10;
constexpr int kAxisX = 20;    // the power axis
constexpr int kAxisY = 42;    // the frequency axis, on which the bands stand
constexpr int kAxisTop = 2;   // tip of the power axis
constexpr int kAxisEnd = 113; // tip of the frequency axis
constexpr int kHead = 3;      // length of an arrowhead's sides
constexpr int kArrowRoom = 4; // between an arrow's ends and its band's top and the axis
constexpr int kEdgeArrowReach = 5;  // of the movable edge's arrow, either side of the edge

// A band's outline: its lowest and highest frequency as columns and the
// row of its top.
struct Band {
  int left = 0;
  int right = 0;
  int top = 0;
};

struct PictureShape {
  int32_t number;
  const char* voiceLabel;  // nullptr: no voice band at the low end
  Band upstream;
  Band downstream;  // right 0: the upstream band carries both directions
  bool movableEdge; // the upstream band's upper edge follows the rate
};

constexpr Band kVoiceBand{22, 45, 33};

// The downstream band lies over the upstream band when both start in the
// same column, else it stands apart on its right.
constexpr PictureShape kShapes[] = {
    {1, "ISDN", {49, 70, 22}, {49, 108, 10}, false},
    {2, "ISDN", {49, 70, 22}, {74, 108, 10}, false},
    {3, "POTS", {49, 70, 22}, {49, 108, 10}, false},
    {4, "POTS", {49, 70, 22}, {74, 108, 10}, false},
    {7, nullptr, {22, 52, 22}, {22, 108, 10}, true},
    {8, nullptr, {22, 52, 22}, {62, 108, 10}, true},
    {9, "POTS", {49, 74, 22}, {49, 108, 10}, true},
    {10, "POTS", {49, 70, 22}, {80, 108, 10}, true},
    {11, nullptr, {22, 108, 12}, {}, false},
};

const PictureShape* ShapeOf(int32_t n) {
  for (const PictureShape& s : kShapes) {
    if (s.number == n) return &s;
  }
  return nullptr;
}

// A stroke of n pixels from (x, y) on, one step (dx, dy) per pixel: the
// slanted sides of arrowheads, set pixel by pixel so that both sides of a
// head mirror each other exactly.
void Slant(gui::Canvas& c, int x, int y, int dx, int dy, int n) {
  for (int i = 0; i < n; ++i) c.SetPixel(x + i * dx, y + i * dy, gui::clBlack);
}

// A vertical arrow in column x from top to bottom, its head at the top or
// the bottom end.
void VerticalArrow(gui::Canvas& c, int x, int top, int bottom, bool up) {
  c.Polyline({{x, top}, {x, bottom}});
  const int tip = up ? top : bottom;
  const int back = up ? 1 : -1;
  Slant(c, x - 1, tip + back, -1, back, kHead);
  Slant(c, x + 1, tip + back, 1, back, kHead);
}

// A horizontal arrow in row y from left to right with a head at each end.
void DoubleArrow(gui::Canvas& c, int left, int right, int y) {
  c.Polyline({{left, y}, {right, y}});
  for (int dy : {-1, 1}) {
    Slant(c, left + 1, y + dy, 1, dy, kHead);
    Slant(c, right - 1, y + dy, -1, dy, kHead);
  }
}

// The pixels of a band's rounded upper-left corner from the side to the
// top edge, as offsets from the band's top-left point; the upper-right
// corner mirrors them.
constexpr gui::Point kCornerPixels[] = {{0, 3}, {0, 2}, {1, 1}, {2, 0}, {3, 0}};
constexpr int kCorner = 3;

// The outline of a band standing on the frequency axis.
void BandOutline(gui::Canvas& c, const Band& b) {
  c.Polyline({{b.left, kAxisY}, {b.left, b.top + kCorner}});
  c.Polyline({{b.left + kCorner, b.top}, {b.right - kCorner, b.top}});
  c.Polyline({{b.right, b.top + kCorner}, {b.right, kAxisY}});
  for (const gui::Point& p : kCornerPixels) {
    c.SetPixel(b.left + p.X, b.top + p.Y, gui::clBlack);
    c.SetPixel(b.right - p.X, b.top + p.Y, gui::clBlack);
  }
}

// An arrow standing in column x of a band with this top.
void BandArrow(gui::Canvas& c, int x, int top, bool up) {
  VerticalArrow(c, x, top + kArrowRoom, kAxisY - kArrowRoom, up);
}

void DrawShape(gui::Canvas& c, const PictureShape& s) {
  VerticalArrow(c, kAxisX, kAxisTop, kAxisY, true);
  c.Polyline({{kAxisX, kAxisY}, {kAxisEnd, kAxisY}});
  for (int dy : {-1, 1}) Slant(c, kAxisEnd - 1, kAxisY + dy, -1, dy, kHead);
  c.TextOut(0, 0, "PSD");
  c.TextOut(kAxisEnd + 2, kAxisY - c.TextHeight("fr") / 2, "fr");
  if (s.voiceLabel != nullptr) {
    BandOutline(c, kVoiceBand);
    const int middle = (kVoiceBand.left + kVoiceBand.right + 1) / 2;
    c.TextOut(middle - c.TextWidth(s.voiceLabel) / 2, kVoiceBand.top - c.TextHeight(s.voiceLabel) - 1, s.voiceLabel);
  }
  const Band& up = s.upstream;
  BandOutline(c, up);
  if (s.downstream.right == 0) {
    // One band for both directions: the up arrow in its first third, the
    // down arrow in its second.
    const int third = (up.right - up.left) / 3;
    BandArrow(c, up.left + third, up.top, true);
    BandArrow(c, up.left + 2 * third, up.top, false);
    return;
  }
  const Band& down = s.downstream;
  BandOutline(c, down);
  BandArrow(c, (up.left + up.right) / 2, up.top, true);
  // Over the upstream band the down arrow takes the part beyond it.
  BandArrow(c, (std::max(down.left, up.right) + down.right) / 2, down.top, false);
  if (s.movableEdge) DoubleArrow(c, up.right - kEdgeArrowReach, up.right + kEdgeArrowReach, (up.top + kAxisY) / 2);
}

gui::Font LabelFont() {
  gui::Font f;
  f.Name = "Arial";
  f.Size = 6;  // 8 pixels
  f.Color = gui::clBlack;
  return f;
}

}  // namespace

void DrawBandPlanPicture(int32_t n, gui::Bitmap& picture) {
  const PictureShape* shape = ShapeOf(n);
  if (shape == nullptr) return;
  picture.SetMonochrome(true);
  picture.SetSize(kWidth, kHeight);
  gui::Canvas& c = picture.GetCanvas();
  c.Brush = gui::Brush{gui::clWhite, gui::BrushStyle::Solid};
  c.FillRect(gui::Rect{0, 0, kWidth, kHeight});
  c.Pen = gui::Pen{gui::clBlack, 1, gui::PenStyle::Solid};
  c.Brush.Style = gui::BrushStyle::Clear;
  c.Font = LabelFont();
  DrawShape(c, *shape);
}

void DrawBandPlanLegend(gui::Bitmap& legend) {
  legend.SetSize(kLegendWidth, kHeight);
  gui::Canvas& c = legend.GetCanvas();
  c.Brush = gui::Brush{gui::clBtnFace, gui::BrushStyle::Solid};
  c.FillRect(gui::Rect{0, 0, kLegendWidth, kHeight});
  c.Pen = gui::Pen{gui::clBlack, 1, gui::PenStyle::Solid};
  // Beside the upstream text and, 23 pixels lower, the downstream text.
  VerticalArrow(c, kLegendWidth / 2, 6, 20, true);
  VerticalArrow(c, kLegendWidth / 2, 29, 43, false);
}

void DrawBandPlanPictures(TParEdit1Form& form) {
  for (const PictureShape& s : kShapes) {
    gui::Image& image = *form.BandPicture(s.number);
    DrawBandPlanPicture(s.number, image.Picture());
    image.Invalidate();
  }
  DrawBandPlanLegend(form.Image12.Picture());
  form.Image12.Invalidate();
}

}  // namespace pareditor
