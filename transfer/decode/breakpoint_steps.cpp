/*
 * Turns the stored words of a limit column into floats and texts, and spreads a column over the
 * points of a curve. Reading comes first, since it brings the no-limit marks to the values that
 * the later tests, texts and walks recognise. Both expansions move one row index forward while the
 * axis rises, so axis and breakpoints have to be in ascending order. The caller owns the curve
 * buffer, which needs room for as many floats as there are points.
 */
#include "transfer/decode/breakpoint_steps.h"

#include <algorithm>
#include <iterator>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "common/lang_text.h"
#include "transfer/record/result_record.h"

namespace transfer {

// The unit has to match the column: 200 means no limit in decibels but is an ordinary limit in
// ohms. Exact comparison works because these whole numbers have exact float forms.
bool IsNoLimit(float value, LimitUnit unit) {
  if (unit == LimitUnit::Ohm) return value == 20000.0f || value == 21000.0f;
  return value == 200.0f || value == 210.0f;
}

bool AnyLimit(const float (&column)[kLimitRows], LimitUnit unit) {
  return std::any_of(std::begin(column), std::end(column), [unit](float v) { return !IsNoLimit(v, unit); });
}

void ReadLimitValues(const uint8_t* words, int rows, double (*convert)(const uint8_t*), float* values) {
  for (int i = 0; i < rows; ++i) {
    const uint8_t* word = words + 2 * i;
    const int16_t raw = common::ReadS16BE(word);
    const double value = convert(word);
    // The mark is recognised on the raw word, before conversion, so one test serves both units. A
    // mark that converts to -200 is stored as 200, which IsNoLimit accepts; other values keep
    // their sign.
    values[i] = static_cast<float>(raw == NoValue || raw == ListEndValue ? -value : value);
  }
}

void ReadLimitColumn(const uint8_t* words, double (*convert)(const uint8_t*), LimitUnit unit, LimitColumn& column) {
  ReadLimitValues(words, kLimitRows, convert, column.Values);
  column.Present = AnyLimit(column.Values, unit);
}

void FormatLimitTexts(LimitColumn& column, LimitUnit unit, const char* format) {
  for (int r = 0; r < kLimitRows; ++r) {
    if (IsNoLimit(column.Values[r], unit)) {
      common::CopyText(column.Texts[r], common::kBlankText);
    } else {
      common::FormatText(column.Texts[r], sizeof column.Texts[r], format, static_cast<double>(column.Values[r]));
    }
  }
}

namespace {

float Stricter(TieRule tie, float a, float b) { return tie == TieRule::Smaller ? std::min(a, b) : std::max(a, b); }

template <typename Key>
void Expand(const Key (&breakpoints)[kLimitRows], const LimitExpansion& limit, const Key* axis, int points,
            float* curve) {
  // The index test comes before the read because the walk asks for rows past the twelfth, up to
  // index 13.
  auto row = [&limit](int r) {
    if (r >= kLimitRows || IsNoLimit(limit.Column[r], limit.Unit)) return limit.Substitute;
    return limit.Column[r];
  };
  int r = 0;
  float below = row(0), above = row(1);
  int k = 0;
  for (; k < points && r < kLimitRows && breakpoints[r] != 0; ++k) {
    if (axis[k] < breakpoints[r]) {
      curve[k] = below;
      continue;
    }
    // With breakpoints 100 and 200, limits 10, 20 and 30 and the Smaller rule, the points 50, 100,
    // 150 and 200 get 10, 10, 20 and 20. One point uses up at most one breakpoint.
    curve[k] = axis[k] == breakpoints[r] ? Stricter(limit.Tie, below, above) : above;
    ++r;
    below = above;
    above = row(r + 1);
  }
  // When a 0 follows two breakpoints, r is 2 here and the leftover points take row 4, or the
  // substitute if that row has no limit. From r = 11 on, above already holds the substitute.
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

void ExpandCarriedSteps(const float* frequencies, int rows, const LimitExpansion& limit, const float* axis,
                        int points, float* curve) {
  // Rows beyond the table have no limit.
  auto value = [&](int r) { return r < rows ? limit.Column[r] : (limit.Unit == LimitUnit::Ohm ? 20000.0f : 200.0f); };
  auto noLimit = [&](int r) { return IsNoLimit(value(r), limit.Unit); };
  int r = 0;
  float below = noLimit(0) ? limit.Substitute : value(0);
  float above = noLimit(1) ? below : value(1);
  int k = 0;
  for (; k < points && r < rows && frequencies[r] != 0.0f; ++k) {
    if (axis[k] < frequencies[r]) {
      curve[k] = below;
      continue;
    }
    curve[k] = axis[k] == frequencies[r] ? Stricter(limit.Tie, below, above) : above;
    ++r;
    below = above;
    // Limits of 10, none and 30 therefore act as 10, 10 and 30.
    above = noLimit(r + 1) ? below : value(r + 1);
  }
  // Once r has reached the last row there is nothing further to look up, and the remaining points
  // keep the limit carried in above.
  if (r < rows - 1) {
    ++r;
    above = noLimit(r + 1) ? limit.Substitute : value(r + 1);
  }
  for (; k < points; ++k) curve[k] = above;
}

}  // namespace transfer
