/*
 * Places a band on the measurement grid and estimates its bit rate, passing results through
 * globals. ComputeBandLimits sets the edges, step and point count; the caller then sums
 * BandBitsPerHz, which EstimateBitRate combines with the edges of that same call.
 * ComputeBandLimits does not clear BandBitsPerHz, so a new sum needs ResetBandGlobals or a zero
 * set by the caller.
 */
#include "transfer/decode/band_limits.h"

#include <algorithm>
#include <cmath>

namespace transfer {

uint32_t BandUpperHz = 0;
uint32_t BandLowerHz = 0;
uint32_t BandStepHz = 0;
uint32_t BandTopHz = 0;
uint32_t BandBottomHz = 0;
uint16_t BandPointCount = 0;
double TaperWindow[kTaperWeights] = {};
double BandBitsPerHz = 0.0;

void ResetBandGlobals() {
  BandUpperHz = BandLowerHz = BandStepHz = BandTopHz = BandBottomHz = 0;
  BandPointCount = 0;
  std::fill(std::begin(TaperWindow), std::end(TaperWindow), 0.0);
  BandBitsPerHz = 0.0;
}

namespace {

// An edge from the record as whole units, never negative and never beyond
// what the band arithmetic can hold.
uint32_t TruncatedEdge(double edge) {
  // Written as a negation so that NaN also gives 0. The cap keeps the later factor of 1000 within
  // 32 bits: 4.0e6 * 1000 is 4.0e9.
  if (!(edge > 0.0)) return 0;
  return static_cast<uint32_t>(std::min(edge, 4.0e6));
}

// Short bands overlap the ramps; weights that fall outside the window are skipped.
void SetTaper(int index, double weight) {
  if (index >= 0 && index < kTaperWeights) TaperWindow[index] = weight;
}

// For n = 51 the weights rise from 0.0 at 4 to 0.9 at 13, stay 1.0 from 14 to 37, fall from 0.9 at
// 38 to 0.0 at 47 and end with 0.1 at 48 to 50. In short bands the later loops win where ramps
// overlap.
void FillTaperWindow(int n) {
  for (int i = 0; i < kTaperWeights; ++i) TaperWindow[i] = i < n ? 1.0 : 0.0;
  for (int i = 0; i <= 3; ++i) SetTaper(i, 0.1);
  for (int i = 4; i <= 13; ++i) SetTaper(i, (i - 4) * 0.1);
  // The falling ramp mirrors the rising one: 0.9 at n - 13 down to 0.0 at n - 4.
  for (int j = 0; j <= 9; ++j) SetTaper(n - 4 - j, j * 0.1);
  for (int i = n - 3; i <= n - 1; ++i) SetTaper(i, 0.1);
}

}  // namespace

uint16_t ComputeBandLimits(const BandContext& context, double lowerEdge, double upperEdge) {
  uint32_t lower = TruncatedEdge(lowerEdge);
  uint32_t upper = TruncatedEdge(upperEdge);
  switch (context.Type) {
    case AutoTestType::Voice:
      lower = std::max<uint32_t>(lower, 200);
      break;
    case AutoTestType::Free:
      lower = 0;
      if (context.RangeWord < 21) upper *= 1000;
      break;
    default:
      lower *= 1000;
      upper *= 1000;
      break;
  }
  BandLowerHz = lower;
  BandUpperHz = upper;

  switch (context.Type) {
    case AutoTestType::Dsl1:
    case AutoTestType::Dsl2:
    case AutoTestType::Voice:
      BandStepHz = static_cast<uint32_t>(context.BandWord) * 20;
      break;
    case AutoTestType::Free:
      BandStepHz = context.RangeWord > 20 ? context.RangeWord / 50u : context.RangeWord * 20u;
      break;
    default:
      BandStepHz = 0;
      break;
  }
  const uint32_t step = BandStepHz;
  // Leaves before the divisions by the step; the two edges set above remain.
  if (step == 0) {
    BandTopHz = BandBottomHz = 0;
    BandPointCount = 0;
    return 0;
  }

  // The top rounds up and the bottom down, but not below one step: with step 20000, edges of 50000
  // and 1030000 become 40000 and 1040000, which makes 51 points.
  BandTopHz = upper % step == 0 ? upper : (upper / step + 1) * step;
  BandTopHz = std::min(BandTopHz, kBandTopLimitHz);
  BandBottomHz = lower > step ? lower / step * step : step;
  if (BandBottomHz == 100) BandBottomHz = 200;

  // Checked first because the unsigned difference would wrap if the top lay below the bottom.
  uint32_t count = BandTopHz >= BandBottomHz ? (BandTopHz - BandBottomHz) / step + 1 : 0;
  if (context.Family == ResultFamily::OldAuto && count >= 52) count = 51;
  count = std::min<uint32_t>(count, kBandAxisPoints);
  if ((context.Type == AutoTestType::Dsl1 || context.Type == AutoTestType::Dsl2) && context.LineCode == 255) {
    count = std::min<uint32_t>(count, 51);
    FillTaperWindow(static_cast<int>(count));
  }
  BandPointCount = static_cast<uint16_t>(count);
  return BandPointCount;
}

uint32_t EstimateBitRate(AutoTestType type, int8_t maxBitsPerHz, uint8_t lineCode) {
  const bool dsl = type == AutoTestType::Dsl1 || type == AutoTestType::Dsl2;
  const double width = BandUpperHz > BandLowerHz ? static_cast<double>((BandUpperHz - BandLowerHz) / 1000) : 0.0;
  // The cap is written back to the global, so the caller sees the limited value afterwards.
  if (dsl) BandBitsPerHz = std::min(BandBitsPerHz, maxBitsPerHz != 0 ? static_cast<double>(maxBitsPerHz) : 6.0);
  double rate;
  if (dsl && lineCode >= 253) {
    // At 1000 kHz and 3.0 bit/s per Hz this gives 46 * 64 + 8 = 2952; the other branch rounds to
    // the nearest multiple of 8 and gives 3000.
    rate = std::trunc(width * BandBitsPerHz / 64.0) * 64.0;
    if (rate != 0.0) rate += 8.0;
  } else {
    rate = std::trunc(BandBitsPerHz * width * 0.125 + 0.5) * 8.0;
  }
  // A negative cap byte makes the rate negative and ends here as 0.
  if (!(rate > 0.0)) return 0;
  return static_cast<uint32_t>(std::min(rate, 4.0e9));
}

}  // namespace transfer
