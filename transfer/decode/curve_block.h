// The shapes in which the automatic-test areas keep their decoded curves:
// the values of a curve with the display text of each, whether it was
// measured, and for curves judged against a limit the mark of each failing
// point and the curve's verdict.
#pragma once

#include <cstdint>

namespace transfer {

template <int N, int TextWidth>
struct CurveBlock {
  float Values[N];
  char Texts[N][TextWidth];
  uint32_t Present;  // 1 when the curve was measured
};

template <int N, int TextWidth>
struct CheckedCurveBlock {
  float Values[N];
  char Texts[N][TextWidth];
  uint32_t Present;
  uint8_t FailFlags[N];  // 1 where the point lies outside its limit; also the list's image index
  uint32_t Verdict;      // 1 when every point lies within its limit
};

// One column of a cable limit table: a limit per row, 200 and 210 (dB) or
// 20000 and 21000 (ohm) meaning none.
inline constexpr int kLimitRows = 12;
struct LimitColumn {
  float Values[kLimitRows];
  char Texts[kLimitRows][6];
  uint32_t Present;  // 1 when at least one row carries a limit
};

}  // namespace transfer
