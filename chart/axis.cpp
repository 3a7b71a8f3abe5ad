/*
 * Turns axis values into plot pixels and picks the values and texts of the labels. Each setter
 * stores its value and goes through Changed, which makes the chart lay itself out again. Pixel
 * queries without a span ask the chart for its current frame, so during a drawing they answer for
 * the device being drawn on. The chart passes LabelValues its lengths in screen pixels, so the
 * choice of labels does not follow the device's resolution.
 */
#include "chart/axis.h"

#include "chart/chart.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace chart {

namespace {

// Far enough outside any device to stay off it, near enough to be an int.
constexpr double kFarPixels = 1.0e7;

constexpr double kEpsilon = 1e-9;

// Drops zeros after a decimal point and then a bare point: "12.500" becomes "12.5" and "-0.000"
// becomes "0". Text without a point keeps its zeros, as in "100".
std::string Trimmed(char* begin, char* end) {
  std::string s(begin, end);
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

}  // namespace

Axis::Axis(Chart& chart, bool horizontal) : chart_(chart), horizontal_(horizontal) {}

void Axis::Changed() { chart_.Changed(true); }

void Axis::SetMinMax(double minimum, double maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
  Changed();
}

void Axis::SetTitle(const std::string& title) {
  title_ = title;
  Changed();
}

void Axis::SetIncrement(double increment) {
  increment_ = increment;
  Changed();
}

void Axis::SetVisible(bool visible) {
  visible_ = visible;
  Changed();
}

void Axis::SetLabels(bool labels) {
  labels_ = labels;
  Changed();
}

void Axis::SetGrid(bool grid) {
  grid_ = grid;
  Changed();
}

void Axis::SetMinorGrid(bool minorGrid) {
  minorGrid_ = minorGrid;
  Changed();
}

void Axis::SetLogarithmic(bool logarithmic) {
  logarithmic_ = logarithmic;
  Changed();
}

// The result is not clamped: on a linear axis of 0 to 100, 150 gives 1.5. On a logarithmic axis of
// 1 to 1000, 10 gives 1/3. An empty range gives 0 instead of a division by zero.
double Axis::Fraction(double value) const {
  if (logarithmic_) {
    const double low = minimum_ > 0 ? minimum_ : 1.0;
    if (value <= 0 || maximum_ <= low) return 0;
    return (std::log(value) - std::log(low)) / (std::log(maximum_) - std::log(low));
  }
  if (maximum_ == minimum_) return 0;
  return (value - minimum_) / (maximum_ - minimum_);
}

// With a range of 0 to 100 and a span of 10 to 210, the value 25 is 50 steps from the minimum:
// pixel 60 on the bottom axis, 160 on the left one. The limits keep the rounded offset within an
// int.
int Axis::ValueToPixel(double value, int first, int last) const {
  double offset = Fraction(value) * (last - first);
  if (!(offset > -kFarPixels)) offset = -kFarPixels;  // also NaN
  if (offset > kFarPixels) offset = kFarPixels;
  const int steps = static_cast<int>(std::lround(offset));
  return horizontal_ ? first + steps : last - steps;
}

int Axis::FirstPixel() const {
  const Frame& f = chart_.CurrentFrame();
  return horizontal_ ? f.left : f.top;
}

int Axis::LastPixel() const {
  const Frame& f = chart_.CurrentFrame();
  return horizontal_ ? f.right : f.bottom;
}

int Axis::ValueToPixel(double value) const { return ValueToPixel(value, FirstPixel(), LastPixel()); }

std::vector<double> Axis::LabelValues(double length, double minSpacing) const {
  std::vector<double> values;
  const double range = maximum_ - minimum_;
  const double maxCount = std::max(1.0, length / std::max(1.0, minSpacing));
  if (logarithmic_) {
    const double low = minimum_ > 0 ? minimum_ : 1.0;
    if (maximum_ <= low) return {low};
    const int first = static_cast<int>(std::ceil(std::log10(low) - kEpsilon));
    const int last = static_cast<int>(std::floor(std::log10(maximum_) + kEpsilon));
    // Thins the decades to the room there is: 7 decades with room for 3 labels give every third
    // one, 1, 1000 and 1000000 from a start of 1.
    const int every = std::max(1, static_cast<int>(std::ceil((last - first + 1) / maxCount)));
    for (int e = first; e <= last; e += every) values.push_back(std::pow(10.0, e));
    return values;
  }
  if (!(range > 0)) return {minimum_};
  if (increment_ > 0 && increment_ >= range * (1 - kEpsilon)) return {minimum_, maximum_};

  double step;
  double start;
  if (increment_ > 0) {
    // No denser than one label a pixel, which bounds their number.
    step = increment_ * std::max(1.0, std::ceil(range / increment_ / std::max(length, 1.0)));
    start = minimum_;
  } else {
    // The smallest step of 1, 2 or 5 times a power of ten that leaves each
    // label its room.
    const double least = range / maxCount;
    // A range of 100 with room for 6 labels needs steps of at least 16.7; the decade is 10 and the
    // step becomes 20. Above 5 decades the preset 10 * decade stands.
    const double decade = std::pow(10.0, std::floor(std::log10(least)));
    step = 10 * decade;
    for (double m : {1.0, 2.0, 5.0}) {
      if (m * decade >= least * (1 - kEpsilon)) {
        step = m * decade;
        break;
      }
    }
    start = std::ceil(minimum_ / step - kEpsilon) * step;
  }
  const double limit = maximum_ + range * kEpsilon;
  for (int k = 0;; ++k) {
    // Multiplying from the start keeps rounding errors from adding up over the labels.
    const double v = start + k * step;
    if (v > limit) break;
    values.push_back(std::abs(v) < step * kEpsilon ? 0.0 : v);
  }
  return values;
}

std::string Axis::LabelText(double value) const {
  char buf[64];
  if (logarithmic_) {
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 3);
    return std::string(buf, r.ptr);
  }
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 3);
  return Trimmed(buf, r.ptr);
}

}  // namespace chart
