// The display texts of decoded curves, each value formatted into its own
// bounded text cell with `decimals` digits after the point, as "%.Nf" would.
#pragma once

#include <cstddef>

#include "common/value_text.h"
#include "transfer/decode/curve_block.h"

namespace transfer {

template <size_t N>
void PutValueText(char (&dst)[N], int decimals, double value) {
  common::FormatFixed(dst, N, value, decimals);
}
template <size_t N>
void PutUnsignedText(char (&dst)[N], unsigned value) {
  common::FormatUnsigned(dst, N, value);
}
// The widest text PutUnsignedText writes for a 16-bit word.
inline constexpr char kWidestWordText[] = "65535";

// Every value of a present curve (of every curve with `always`).
template <int N, int W>
void FormatCurveTexts(CurveBlock<N, W>& c, int decimals, bool always = false) {
  if (c.Present != 1 && !always) return;
  for (int i = 0; i < N; ++i) PutValueText(c.Texts[i], decimals, c.Values[i]);
}
template <int N, int W>
void FormatCurveTexts(CheckedCurveBlock<N, W>& c, int decimals) {
  if (c.Present != 1) return;
  for (int i = 0; i < N; ++i) PutValueText(c.Texts[i], decimals, c.Values[i]);
}

}  // namespace transfer
