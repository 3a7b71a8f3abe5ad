// The display texts of decoded curves, each value formatted into its own
// bounded text cell.
#pragma once

#include <cstddef>

#include "common/bounded_text.h"
#include "transfer/decode/curve_block.h"

namespace transfer {

template <size_t N>
void PutValueText(char (&dst)[N], const char* format, double value) {
  common::FormatText(dst, N, format, value);
}
template <size_t N>
void PutUnsignedText(char (&dst)[N], unsigned value) {
  common::FormatText(dst, N, "%u", value);
}

// Every value of a present curve (of every curve with `always`).
template <int N, int W>
void FormatCurveTexts(CurveBlock<N, W>& c, const char* format, bool always = false) {
  if (c.Present != 1 && !always) return;
  for (int i = 0; i < N; ++i) PutValueText(c.Texts[i], format, c.Values[i]);
}
template <int N, int W>
void FormatCurveTexts(CheckedCurveBlock<N, W>& c, const char* format) {
  if (c.Present != 1) return;
  for (int i = 0; i < N; ++i) PutValueText(c.Texts[i], format, c.Values[i]);
}

}  // namespace transfer
