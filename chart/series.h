// The series of a chart. A series belongs to one chart from its creation
// and is drawn in the order the series were created; it must not outlive
// its chart. Every point is added with its own colour (0x00BBGGRR); x runs
// on the bottom axis, y on the left axis.
#pragma once

#include "gui/canvas.h"
#include "gui/types.h"

#include <functional>
#include <string>
#include <vector>

namespace chart {

class Chart;
struct Frame;

class Series {
 public:
  virtual ~Series();
  Series(const Series&) = delete;
  Series& operator=(const Series&) = delete;

  Chart& Owner() const { return *chart_; }

  void Clear();
  void Add(double x, double y, gui::Color color);
  int Count() const { return static_cast<int>(points_.size()); }
  double XValue(int index) const { return points_[static_cast<size_t>(index)].x; }
  double YValue(int index) const { return points_[static_cast<size_t>(index)].y; }
  gui::Color ValueColor(int index) const { return points_[static_cast<size_t>(index)].color; }

  // Only an active series is drawn and listed in the legend.
  void SetActive(bool active);
  bool Active() const { return active_; }

  // The series' own colour: its legend box.
  void SetColor(gui::Color color);
  gui::Color Color() const { return color_; }
  void SetTitle(const std::string& title);
  const std::string& Title() const { return title_; }
  void SetShowInLegend(bool show);
  bool ShowInLegend() const { return showInLegend_; }

  // Pixels on the surface the chart draws on now, or else on its window.
  int XToPixel(double x) const;
  int YToPixel(double y) const;

  // Runs each time the series has drawn its points, with the canvas they
  // were drawn on; what it draws lies above them and above the series
  // before them. The mapping refers to that canvas meanwhile.
  std::function<void(Series& sender, gui::Canvas& canvas)> OnAfterDrawValues;

 protected:
  explicit Series(Chart& chart);
  struct Point {
    double x;
    double y;
    gui::Color color;
  };
  const std::vector<Point>& Points() const { return points_; }
  void Changed();

 private:
  friend class Chart;
  virtual void DrawValues(gui::Canvas& canvas, const Frame& frame) const = 0;

  Chart* chart_;
  std::vector<Point> points_;
  bool active_ = true;
  gui::Color color_ = gui::clRed;
  std::string title_;
  bool showInLegend_ = true;
};

// A curve through the points, or stairs: from each point level to the next
// point's x, then up or down to it.
class CurveSeries : public Series {
 public:
  void SetPenWidth(int width);
  int PenWidth() const { return penWidth_; }
  void SetStairs(bool stairs);
  bool Stairs() const { return stairs_; }

 protected:
  using Series::Series;
  // The device points of the points first..last, stairs included.
  void CurvePixels(const Frame& frame, size_t first, size_t last, std::vector<gui::Point>& out) const;

 private:
  int penWidth_ = 1;
  bool stairs_ = false;
};

class LineSeries : public CurveSeries {
 public:
  explicit LineSeries(Chart& chart) : CurveSeries(chart) {}

 private:
  void DrawValues(gui::Canvas& canvas, const Frame& frame) const override;
};

// The curve with the area below it down to the plot's bottom filled.
class AreaSeries : public CurveSeries {
 public:
  explicit AreaSeries(Chart& chart) : CurveSeries(chart) {}

 private:
  void DrawValues(gui::Canvas& canvas, const Frame& frame) const override;
};

// Each point a small filled circle, 1 x 1 around it.
class PointSeries : public Series {
 public:
  explicit PointSeries(Chart& chart) : Series(chart) {}

 private:
  void DrawValues(gui::Canvas& canvas, const Frame& frame) const override;
};

// Bars rising from the plot's bottom to the point's value, centred on its
// x. Their width is a percentage of the room per point, at least one pixel,
// so that a bar of 1 % is a line one pixel wide: the graphs' cursor and
// marker lines. A bar whose value lies at the bottom draws nothing.
class BarSeries : public Series {
 public:
  explicit BarSeries(Chart& chart) : Series(chart) {}
  void SetBarWidthPercent(int percent);
  int BarWidthPercent() const { return barWidthPercent_; }
  void SetOutlineColor(gui::Color color);
  gui::Color OutlineColor() const { return outlineColor_; }

 private:
  void DrawValues(gui::Canvas& canvas, const Frame& frame) const override;
  int barWidthPercent_ = 70;
  gui::Color outlineColor_ = gui::clBlack;
};

}  // namespace chart
