#include "transfer/decode/breakpoint_steps.h"

#include <algorithm>
#include <iterator>

namespace transfer {

bool IsNoLimit(float value, LimitUnit unit) {
  if (unit == LimitUnit::Ohm) return value == 20000.0f || value == 21000.0f;
  return value == 200.0f || value == 210.0f;
}

bool AnyLimit(const float (&column)[kLimitRows], LimitUnit unit) {
  return std::any_of(std::begin(column), std::end(column), [unit](float v) { return !IsNoLimit(v, unit); });
}

namespace {

template <typename Key>
void Expand(const Key (&breakpoints)[kLimitRows], const LimitExpansion& limit, const Key* axis, int points,
            float* curve) {
  auto row = [&limit](int r) {
    if (r >= kLimitRows || IsNoLimit(limit.Column[r], limit.Unit)) return limit.Substitute;
    return limit.Column[r];
  };
  auto tie = [&limit](float a, float b) { return limit.Tie == TieRule::Smaller ? std::min(a, b) : std::max(a, b); };
  int r = 0;
  float below = row(0), above = row(1);
  int k = 0;
  for (; k < points && r < kLimitRows && breakpoints[r] != 0; ++k) {
    if (axis[k] < breakpoints[r]) {
      curve[k] = below;
      continue;
    }
    curve[k] = axis[k] == breakpoints[r] ? tie(below, above) : above;
    ++r;
    below = above;
    above = row(r + 1);
  }
  if (r < kLimitRows - 1) {
    ++r;
    above = row(r + 1);
  }
  for (; k < points; ++k) curve[k] = above;
}

}  // namespace

void ExpandBreakpointSteps(const uint16_t (&breakpoints)[kLimitRows], const LimitExpansion& limit,
                           const uint16_t* axis, int points, float* curve) {
  Expand(breakpoints, limit, axis, points, curve);
}

void ExpandBreakpointSteps(const float (&breakpoints)[kLimitRows], const LimitExpansion& limit, const float* axis,
                           int points, float* curve) {
  Expand(breakpoints, limit, axis, points, curve);
}

}  // namespace transfer
