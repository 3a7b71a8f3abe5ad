/*
 * Keeps the points of a chart's series and draws them as lines, filled areas, dots or bars. A
 * series enters its chart's list when constructed and leaves it when destroyed; in between, every
 * setter and data change reports to the chart through Changed. DrawValues turns points into device
 * pixels with the owner's two axes and the Frame it is given, so the same points serve a screen or
 * a scaled page. Lines and areas are first cut into runs of one colour, whose pixels CurvePixels
 * delivers.
 */
#include "chart/series.h"

#include "chart/chart.h"

#include <algorithm>
#include <cmath>

namespace chart {

Series::Series(Chart& chart) : chart_(&chart) { chart.series_.push_back(this); }

Series::~Series() {
  if (!chart_) return;
  auto& list = chart_->series_;
  // Done before the chart is told of the change, so that its list no longer holds this pointer.
  // The others keep their order, which is the drawing order.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  chart_->Changed(false);
}

void Series::Changed() { chart_->Changed(false); }

void Series::Clear() {
  points_.clear();
  Changed();
}

void Series::Add(double x, double y, gui::Color color) {
  points_.push_back({x, y, color});
  Changed();
}

void Series::SetActive(bool active) {
  active_ = active;
  Changed();
}

void Series::SetColor(gui::Color color) {
  color_ = color;
  Changed();
}

void Series::SetTitle(const std::string& title) {
  title_ = title;
  Changed();
}

void Series::SetShowInLegend(bool show) {
  showInLegend_ = show;
  Changed();
}

int Series::XToPixel(double x) const { return chart_->BottomAxis.ValueToPixel(x); }

int Series::YToPixel(double y) const { return chart_->LeftAxis.ValueToPixel(y); }

// ---- curves ----

void CurveSeries::SetPenWidth(int width) {
  penWidth_ = width;
  Changed();
}

void CurveSeries::SetStairs(bool stairs) {
  stairs_ = stairs;
  Changed();
}

void CurveSeries::CurvePixels(const Frame& frame, size_t first, size_t last, std::vector<gui::Point>& out) const {
  const Axis& bottom = Owner().BottomAxis;
  const Axis& left = Owner().LeftAxis;
  const auto& pts = Points();
  int prevY = 0;
  for (size_t i = first; i <= last; ++i) {
    const int x = bottom.ValueToPixel(pts[i].x, frame.left, frame.right);
    const int y = left.ValueToPixel(pts[i].y, frame.top, frame.bottom);
    // As stairs, (0, 0) and (100, 10) give three pixels: the start, the old level at x 100, then
    // the point itself. The first point has no level before it and gets no corner.
    if (stairs_ && i > first) out.push_back({x, prevY});
    out.push_back({x, y});
    prevY = y;
  }
}

namespace {

// Consecutive points of one colour are drawn as one run; the segment into
// a point takes that point's colour.
template <class F>
void ForEachColourRun(size_t count, const auto& points, F&& draw) {
  // Runs share their border point, so the curve has no gap: colours A A B B give 0..1 in A and
  // 1..3 in B. An empty series or a single point draws nothing.
  size_t start = 0;
  while (start + 1 < count) {
    size_t end = start + 1;
    while (end + 1 < count && points[end + 1].color == points[start + 1].color) ++end;
    draw(start, end, points[start + 1].color);
    start = end;
  }
}

}  // namespace

void LineSeries::DrawValues(gui::Canvas& canvas, const Frame& frame) const {
  const auto& pts = Points();
  std::vector<gui::Point> pixels;
  canvas.Pen.Style = gui::PenStyle::Solid;
  canvas.Pen.Width = frame.Scaled(PenWidth());
  ForEachColourRun(pts.size(), pts, [&](size_t first, size_t last, gui::Color color) {
    pixels.clear();
    CurvePixels(frame, first, last, pixels);
    canvas.Pen.Color = color;
    canvas.Polyline(pixels);
  });
}

void AreaSeries::DrawValues(gui::Canvas& canvas, const Frame& frame) const {
  const auto& pts = Points();
  std::vector<gui::Point> pixels;
  canvas.Pen.Style = gui::PenStyle::Solid;
  canvas.Pen.Width = frame.Scaled(PenWidth());
  canvas.Brush.Style = gui::BrushStyle::Solid;
  ForEachColourRun(pts.size(), pts, [&](size_t first, size_t last, gui::Color color) {
    pixels.clear();
    CurvePixels(frame, first, last, pixels);
    // Two corners on the plot's bottom row close the outline. A run has at least two points, so
    // back and front exist.
    pixels.push_back({pixels.back().X, frame.bottom});
    pixels.push_back({pixels.front().X, frame.bottom});
    canvas.Pen.Color = color;
    canvas.Brush.Color = color;
    canvas.Polygon(pixels);
  });
}

void PointSeries::DrawValues(gui::Canvas& canvas, const Frame& frame) const {
  const Axis& bottom = Owner().BottomAxis;
  const Axis& left = Owner().LeftAxis;
  const int r = frame.Scaled(1);
  canvas.Pen.Style = gui::PenStyle::Solid;
  canvas.Pen.Width = 1;
  canvas.Brush.Style = gui::BrushStyle::Solid;
  for (const Point& p : Points()) {
    const int x = bottom.ValueToPixel(p.x, frame.left, frame.right);
    const int y = left.ValueToPixel(p.y, frame.top, frame.bottom);
    canvas.Pen.Color = p.color;
    canvas.Brush.Color = p.color;
    canvas.Ellipse(x - r, y - r, x + r + 1, y + r + 1);
  }
}

// ---- bars ----

void BarSeries::SetBarWidthPercent(int percent) {
  barWidthPercent_ = percent;
  Changed();
}

void BarSeries::SetOutlineColor(gui::Color color) {
  outlineColor_ = color;
  Changed();
}

void BarSeries::DrawValues(gui::Canvas& canvas, const Frame& frame) const {
  const auto& pts = Points();
  if (pts.empty()) return;
  const Axis& bottom = Owner().BottomAxis;
  const Axis& left = Owner().LeftAxis;
  // Reckoned in screen pixels, then enlarged by Scaled: 500 pixels for 20 points give 25 each, of
  // which 70 % is 17.5, rounded to 18, and 1 % is 0.25, raised to 1.
  const double room = (frame.right - frame.left + 1) / frame.scale / static_cast<double>(pts.size());
  const int width = frame.Scaled(std::max(1.0, std::round(room * barWidthPercent_ / 100.0)));
  canvas.Pen.Style = gui::PenStyle::Solid;
  canvas.Pen.Width = frame.Scaled(1);
  canvas.Pen.Color = outlineColor_;
  canvas.Brush.Style = gui::BrushStyle::Solid;
  for (const Point& p : pts) {
    const int top = left.ValueToPixel(p.y, frame.top, frame.bottom);
    if (top >= frame.bottom) continue;
    const int x = bottom.ValueToPixel(p.x, frame.left, frame.right) - width / 2;
    canvas.Brush.Color = p.color;
    // frame.bottom is still a row of the plot and the rectangle's far edge is exclusive, hence the
    // + 1.
    canvas.Rectangle(x, top, x + width, frame.bottom + 1);
  }
}

}  // namespace chart
