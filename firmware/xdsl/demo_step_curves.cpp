// The demo curves are generated, not listed: each is drawn through a few
// fixed points (first point, extremes, last point) and follows between two
// of them the square-root law by which a copper pair's loss, and with it its
// other quantities, change over frequency: v(t) = v0 + (v1 - v0) x sqrt(t),
// t running from 0 to 1 across the segment. So the curves rise or fall fast
// at the low end of each segment and level off towards the next point, as
// measured pairs do.
#include "firmware/xdsl/demo_step_curves.h"

#include <array>
#include <cmath>
#include <initializer_list>

namespace firmware {

namespace {

struct Anchor {
  int point;
  int value;  // as delivered: hundredths of a dB or dBm, tenths of an ohm
};

constexpr int kMaxWords = 511;

struct Curve {
  std::uint8_t step;
  std::uint8_t part;
  int words;
  bool negated;  // delivered after negation: stored with the opposite sign
  std::initializer_list<Anchor> anchors;
};

// Past the last fixed point a curve holds its last value.
const Curve kCurves[] = {
    {1, 0, 55, true, {{0, 1380}, {48, 3780}, {54, 3700}}},
    {2, 0, 55, false, {{0, -6000}, {45, -5280}, {54, -5300}}},
    {2, 1, 55, false, {{0, -6110}, {10, -6300}, {40, -5850}, {54, -6000}}},
    {4, 0, 55, true, {{0, 471}, {44, 2902}, {54, 2800}}},
    {4, 1, 55, true, {{0, 464}, {44, 2899}, {54, 2800}}},
    {5, 0, 55, false, {{0, 2774}, {40, 1297}, {54, 1297}}},
    {5, 1, 55, false, {{0, 3299}, {40, 1297}, {54, 1297}}},
    {6, 0, 55, true, {{0, 7072}, {6, 7136}, {54, 6000}}},
    {6, 1, 55, true, {{0, 7393}, {54, 5900}}},
    {7, 0, 55, true, {{0, 7299}, {10, 8840}, {50, 5765}, {54, 5800}}},
    {7, 1, 55, true, {{0, 7238}, {12, 8300}, {50, 5884}, {54, 6000}}},
    {8, 0, 55, true, {{0, 6104}, {40, 4500}, {54, 4500}}},
    {8, 1, 55, true, {{0, 7657}, {8, 8540}, {54, 5000}}},
    {18, 0, 511, true, {{0, 810}, {510, 3280}}},
    {19, 0, 511, false, {{0, -8690}, {30, -6300}, {250, -9850}, {510, -8180}}},
    {21, 0, 511, false, {{0, -8690}, {30, -6300}, {250, -9850}, {510, -8180}}},
    {23, 0, 88, true, {{0, 170}, {38, 1860}, {43, 1830}}},
    {23, 1, 88, true, {{0, 170}, {38, 1920}, {43, 1820}}},
    {24, 0, 88, false, {{0, 3290}, {38, 1250}, {43, 1260}}},
    {24, 1, 88, false, {{0, 3320}, {38, 1220}, {43, 1250}}},
    {25, 0, 88, true, {{0, 7740}, {30, 5690}, {43, 5870}}},
    {25, 1, 88, true, {{0, 7440}, {10, 7840}, {32, 5630}, {43, 6050}}},
};
constexpr int kCurveCount = sizeof kCurves / sizeof kCurves[0];

double ValueAt(const Curve& curve, int point) {
  const Anchor* previous = curve.anchors.begin();
  for (const Anchor& next : curve.anchors) {
    if (point <= next.point) {
      if (next.point == previous->point) return next.value;
      const double t = static_cast<double>(point - previous->point) / (next.point - previous->point);
      return previous->value + (next.value - previous->value) * std::sqrt(t);
    }
    previous = &next;
  }
  return previous->value;
}

struct Table {
  int words = 0;
  std::array<std::int16_t, kMaxWords> values{};
};

std::array<Table, kCurveCount> Generate() {
  std::array<Table, kCurveCount> tables{};
  for (int c = 0; c < kCurveCount; ++c) {
    const Curve& curve = kCurves[c];
    tables[c].words = curve.words;
    for (int i = 0; i < curve.words; ++i) {
      const auto delivered = static_cast<int>(std::lround(ValueAt(curve, i)));
      tables[c].values[i] = static_cast<std::int16_t>(curve.negated ? -delivered : delivered);
    }
  }
  return tables;
}

}  // namespace

std::span<const std::int16_t> DemoStepCurves(std::uint8_t step, std::uint8_t part) {
  static const std::array<Table, kCurveCount> tables = Generate();
  int found = -1;
  for (int c = 0; c < kCurveCount; ++c) {
    if (kCurves[c].step != step) continue;
    if (kCurves[c].part == part) return {tables[c].values.data(), static_cast<std::size_t>(tables[c].words)};
    if (kCurves[c].part == 0) found = c;
  }
  if (found < 0) return {};
  return {tables[found].values.data(), static_cast<std::size_t>(tables[found].words)};
}

}  // namespace firmware
