// What the ADSL and the ADSL2+ results have alike: the system parameters
// and the cable limit table at the same record offsets, and the tone ranges
// and grid range the decoders find on their own tone and grid axes. Both
// areas derive from ToneSystemParams, so their fields keep one name.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "transfer/decode/breakpoint_steps.h"
#include "transfer/decode/curve_block.h"
#include "transfer/record/result_record.h"

namespace transfer {

struct ToneSystemParams {
  uint16_t DsFirstTone;
  char DsFirstToneText[4];
  uint16_t UsFirstTone;
  char UsFirstToneText[4];
  uint16_t DsLastTone;
  char DsLastToneText[4];
  uint16_t UsLastTone;
  char UsLastToneText[4];
  float DsFirstKHz;
  char DsFirstKHzText[9];
  float UsFirstKHz;
  char UsFirstKHzText[9];
  float DsLastKHz;
  char DsLastKHzText[9];
  float UsLastKHz;
  char UsLastKHzText[9];
  float DsToneLevel;  // dBm per tone
  float UsToneLevel;
  uint32_t DsBitRate;  // kbit/s required
  char DsBitRateText[6];
  uint32_t UsBitRate;
  char UsBitRateText[6];
  float DsNoiseMargin;
  char DsNoiseMarginText[6];
  float UsNoiseMargin;
  char UsNoiseMarginText[6];
  uint16_t DsMaxBitload;
  char DsMaxBitloadText[6];
  uint16_t UsMaxBitload;
  char UsMaxBitloadText[6];
  float DsCodingGain;
  char DsCodingGainText[6];
  float UsCodingGain;
  char UsCodingGainText[6];
  uint16_t LineImpedance;
  char LineImpedanceText[6];
  uint16_t FilterIndex;
  char FilterText[10];

  uint16_t LimitTone[kLimitRows];  // breakpoint tones; 0: the row is not used
  char LimitToneTexts[kLimitRows][4];
  float LimitKHz[kLimitRows];
  char LimitKHzTexts[kLimitRows][9];
  LimitColumn LossMax;
  LimitColumn ReturnLossMin;
  LimitColumn BalanceMin;
  LimitColumn ImpedanceMin;
  LimitColumn ImpedanceMax;
  // The DC limits; these types have none.
  float LoopResistanceMax;
  char LoopResistanceMaxText[6];
  uint32_t LoopResistanceMaxPresent;
  float InsulationMin;
  char InsulationMinText[6];
  uint32_t InsulationMinPresent;

  // Tone ranges on the tone axis, never past its end.
  uint16_t DsFirstIndex;
  uint16_t DsToneCount;
  uint16_t UsFirstIndex;
  uint16_t UsToneCount;
  uint16_t LowestFirstIndex;  // the smaller first index
  uint16_t HighestToneCount;  // the larger count
  uint16_t GridFirst;
  uint16_t GridCount;
};

double ToneToKHz(uint16_t tone);

// The parameters from the record; the tone counts are those of the tone
// range ends, all `tones` tones with the full tone range.
void ReadToneSystemParams(const ResultRecord& record, bool fullToneRange, int tones, ToneSystemParams& p);
// The breakpoint tones with their kHz and the five limit columns; no DC
// limits.
void ReadToneSystemLimits(const ResultRecord& record, ToneSystemParams& p);
// The tone ranges and the grid range on the axes, from the range ends read.
void FindToneSystemRanges(const float* toneKHz, int tones, const float* gridKHz, int gridPoints, bool fullToneRange,
                          ToneSystemParams& p);

// The limit curves of the area (LossLimit on its tone axis; ReturnLossLimit,
// BalanceLimit, ImpedanceMinCurve and ImpedanceMaxCurve on its grid) of
// each limit column that carries limits, where the result has a curve to
// judge against it.
template <typename Area>
void BuildToneSystemLimitCurves(Area& a, bool loss, bool returnLoss, bool balance, bool impedance) {
  const int tones = static_cast<int>(std::size(a.ToneAxis)), grid = static_cast<int>(std::size(a.GridAxis));
  auto expand = [&a](const LimitColumn& column, LimitUnit unit, float substitute, TieRule tie, const uint16_t* axis,
                     int points, float* curve) {
    ExpandBreakpointSteps(a.LimitTone, {column.Values, unit, substitute, tie}, axis, points, curve);
  };
  if (loss && a.LossMax.Present == 1) {
    expand(a.LossMax, LimitUnit::Decibel, 11000, TieRule::Smaller, a.ToneAxis, tones, a.LossLimit);
  }
  if (returnLoss && a.ReturnLossMin.Present == 1) {
    expand(a.ReturnLossMin, LimitUnit::Decibel, 0, TieRule::Larger, a.GridAxis, grid, a.ReturnLossLimit);
  }
  if (balance && a.BalanceMin.Present == 1) {
    expand(a.BalanceMin, LimitUnit::Decibel, 0, TieRule::Larger, a.GridAxis, grid, a.BalanceLimit);
  }
  if (impedance && a.ImpedanceMin.Present == 1) {
    expand(a.ImpedanceMin, LimitUnit::Ohm, 0, TieRule::Larger, a.GridAxis, grid, a.ImpedanceMinCurve);
  }
  if (impedance && a.ImpedanceMax.Present == 1) {
    expand(a.ImpedanceMax, LimitUnit::Ohm, 2400, TieRule::Smaller, a.GridAxis, grid, a.ImpedanceMaxCurve);
  }
}

// Judges a present grid curve over the grid range against the limits that
// are on: a point fails below lower or above upper; the curve passes when
// no point fails.
template <int N>
void CheckGridCurve(CheckedCurveBlock<N, 6>& block, const ToneSystemParams& p, const float* lower, bool lowerOn,
                    const float* upper, bool upperOn) {
  block.Verdict = 1;
  if (block.Present != 1) return;
  const int end = std::min<int>(p.GridFirst + p.GridCount, N);
  for (int g = p.GridFirst; g < end; ++g) {
    const float v = block.Values[g];
    const bool fails = (lowerOn && v < lower[g]) || (upperOn && upper && v > upper[g]);
    block.FailFlags[g] = fails ? 1 : 0;
    if (fails) block.Verdict = 0;
  }
}

}  // namespace transfer
