// A two-dimensional chart: a bottom and a left axis with fixed ranges, the
// series in the order they were created, and a legend. It is a control of
// its window (a paint box with a cross-hair cursor) and draws itself there;
// Draw puts the same picture on any other canvas, a bitmap for a report or
// a printer page, scaled to that canvas' resolution. The chart neither
// zooms nor pans: the graph windows set the axis ranges themselves.
//
//   chart::Chart Chart{this};
//   chart::LineSeries Result{Chart};
//   chart::BarSeries Cursor{Chart};   // drawn after Result
//   ...
//   Chart.BottomAxis.SetMinMax(0, 1104);
//   Chart.LeftAxis.SetMinMax(-110, -30);
//   Result.SetPenWidth(2);
//   Result.Add(x, y, color);
//   Result.OnAfterDrawValues = [](chart::Series& s, gui::Canvas& c) { ... };
//   int px = Result.XToPixel(x);      // for mouse clicks
//
// OnPaint is the chart's own; mouse events (OnMouseDown, OnMouseWheel) are
// the window's, in the chart's client pixels, which the mapping gives.
//
// Colours are 0x00BBGGRR. The control's colour (SetColor) is the chart's
// background, BackColor the plot's; both start as the window colour.
#pragma once

#include "chart/axis.h"
#include "chart/series.h"
#include "gui/bitmap.h"
#include "gui/paint_box.h"

#include <cstdint>
#include <string>
#include <vector>

namespace chart {

// Where one drawing puts the plot on its device. All sizes of the chart
// are given in pixels of the screen (96 per inch); scale turns them into
// the device's pixels.
struct Frame {
  gui::Rect bounds;
  double scale = 1;
  // The plot's pixels, ends included.
  int left = 0, top = 0, right = 0, bottom = 0;
  int Scaled(double screenPixels) const;
};

class Legend {
 public:
  Legend(const Legend&) = delete;
  Legend& operator=(const Legend&) = delete;

  void SetVisible(bool visible);
  bool Visible() const { return visible_; }
  // Width of the colour box before each title, in screen pixels.
  void SetColorWidth(int width);
  int ColorWidth() const { return colorWidth_; }
  // Top edge in percent of the chart's height. The legend stands at the
  // right of the plot, over it: it never makes the plot smaller.
  void SetTopPos(int percent);
  int TopPos() const { return topPos_; }

 private:
  friend class Chart;
  explicit Legend(Chart& chart) : chart_(chart) {}
  Chart& chart_;
  bool visible_ = true;
  int colorWidth_ = 15;
  int topPos_ = 0;
};

class Chart : public gui::PaintBox {
 public:
  explicit Chart(gui::Control* parent);
  ~Chart() override;

  Axis BottomAxis;
  Axis LeftAxis;
  chart::Legend Legend;

  // Room around the plot and its labels, in percent of the chart's width
  // (left, right) and height (top, bottom).
  void SetMargins(int left, int top, int right, int bottom);
  int MarginLeft() const { return margins_[0]; }
  int MarginTop() const { return margins_[1]; }
  int MarginRight() const { return margins_[2]; }
  int MarginBottom() const { return margins_[3]; }

  void SetBackColor(gui::Color color);
  gui::Color BackColor() const { return backColor_; }

  const std::vector<Series*>& SeriesList() const { return series_; }

  // Draws the whole chart into bounds of the canvas.
  void Draw(gui::Canvas& canvas, const gui::Rect& bounds);

  // The plot on the surface the chart draws on now (inside Draw), or else
  // on its window; Right and Bottom are exclusive.
  gui::Rect PlotRect() const;

 private:
  // The frame the mapping refers to now.
  const Frame& CurrentFrame() const;
  friend class Axis;
  friend class Series;
  friend class Legend;
  // A property changed; layout: one the plot's place depends on.
  void Changed(bool layout);
  Frame Layout(const gui::Rect& bounds, double scale) const;
  gui::Font DrawingFont() const;
  void DrawBackground(gui::Canvas& canvas, const Frame& frame);
  void DrawGrid(gui::Canvas& canvas, const Frame& frame, const std::vector<double>& bottomValues,
                const std::vector<double>& leftValues);
  void DrawAxisTexts(gui::Canvas& canvas, const Frame& frame, const std::vector<double>& bottomValues,
                     const std::vector<double>& leftValues);
  void DrawLegend(gui::Canvas& canvas, const Frame& frame);
  std::vector<double> BottomLabels(const Frame& frame) const;
  std::vector<double> LeftLabels(const Frame& frame) const;
  int TextWidth(const std::string& text) const;
  int TextHeight() const;

  std::vector<Series*> series_;
  int margins_[4] = {3, 4, 3, 4};
  gui::Color backColor_ = gui::clBtnFace;
  // Texts are measured on the screen's resolution, so that a drawing on
  // another device keeps the screen's proportions.
  mutable gui::Bitmap measure_;
  const Frame* drawing_ = nullptr;
  uint64_t generation_ = 0;
  mutable Frame window_;
  mutable uint64_t windowGeneration_ = UINT64_MAX;
  mutable gui::Rect windowBounds_;
  mutable gui::Font windowFont_;
};

}  // namespace chart
