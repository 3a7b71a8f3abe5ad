// One axis of a chart: the bottom (horizontal) or the left (vertical) one.
// Its range is fixed by the program; nothing here scales it to the data.
#pragma once

#include <string>
#include <vector>

namespace chart {

class Chart;

class Axis {
 public:
  Axis(const Axis&) = delete;
  Axis& operator=(const Axis&) = delete;

  bool Horizontal() const { return horizontal_; }

  void SetMinMax(double minimum, double maximum);
  double Minimum() const { return minimum_; }
  double Maximum() const { return maximum_; }

  void SetTitle(const std::string& title);
  const std::string& Title() const { return title_; }

  // Distance between two labels in axis units. 0 picks one that keeps the
  // labels apart; the whole range or more puts labels only at the two ends.
  void SetIncrement(double increment);
  double Increment() const { return increment_; }

  // A hidden axis shows no labels, title or grid and takes no room.
  void SetVisible(bool visible);
  bool Visible() const { return visible_; }
  void SetLabels(bool labels);
  bool Labels() const { return labels_; }
  void SetGrid(bool grid);
  bool Grid() const { return grid_; }
  // Three lines between every two labels.
  void SetMinorGrid(bool minorGrid);
  bool MinorGrid() const { return minorGrid_; }

  // A logarithmic axis starts at its minimum, or at 1 when the minimum is
  // 0 or below; values at or below 0 sit at its start (the plot's bottom).
  void SetLogarithmic(bool logarithmic);
  bool Logarithmic() const { return logarithmic_; }

  // The pixel span of the plot along the axis, ends included: left to
  // right, or top to bottom. The minimum lies at the first pixel of the
  // bottom axis and at the last pixel of the left axis.
  int FirstPixel() const;
  int LastPixel() const;
  // The pixel of a value; values outside the range lie outside the span.
  int ValueToPixel(double value) const;
  // The same for a given span, as the chart's drawing uses it.
  int ValueToPixel(double value, int first, int last) const;

  // The values that carry labels (and major grid lines) on an axis of
  // length pixels whose labels need minSpacing pixels each.
  std::vector<double> LabelValues(double length, double minSpacing) const;
  std::string LabelText(double value) const;

 private:
  friend class Chart;
  Axis(Chart& chart, bool horizontal);
  void Changed();
  // Position 0 (minimum) to 1 (maximum) of a value along the axis.
  double Fraction(double value) const;

  Chart& chart_;
  bool horizontal_;
  double minimum_ = 0;
  double maximum_ = 100;
  std::string title_;
  double increment_ = 0;
  bool visible_ = true;
  bool labels_ = true;
  bool grid_ = true;
  bool minorGrid_ = false;
  bool logarithmic_ = false;
};

}  // namespace chart
