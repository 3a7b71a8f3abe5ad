/*
 * Fills the frequency and distance axes of the test types and finds where a test band lies on
 * them. The builders write into arrays or slots of the caller from record words, codes or tone
 * numbers. The index functions then search a filled axis, so the builder comes first and the
 * values searched must rise. Axes of the single tests count positions from 1, the others from 0
 * except the modem axis, whose tones begin at position 1. The file keeps no changing state of its
 * own.
 */
#include "transfer/decode/frequency_axes.h"

#include <algorithm>

namespace transfer {

namespace {

void FillSteps(float (&axis)[kBandAxisPoints], double step) {
  // The first point is one step, not zero.
  for (int i = 0; i < kBandAxisPoints; ++i) axis[i] = static_cast<float>((i + 1) * step);
}

// The caller keeps firstPosition + count within N; positions outside that stretch are not written.
template <size_t N>
void FillTones(uint16_t (&tones)[N], float (&khz)[N], int firstPosition, int firstTone, int count) {
  for (int i = 0; i < count; ++i) {
    tones[firstPosition + i] = static_cast<uint16_t>(firstTone + i);
    khz[firstPosition + i] = static_cast<float>((firstTone + i) * kToneSpacingKhz);
  }
}

}  // namespace

void BuildDslAxis(uint16_t bandWord, float (&axis)[kBandAxisPoints]) {
  // The integer division drops the remainder: 2000 and 2049 both give steps of 40. The quotient is
  // at most 1310, so the cast loses nothing.
  FillSteps(axis, static_cast<int16_t>(bandWord / 50));
}

void BuildVoiceAxis(uint16_t bandWord, float (&axis)[kBandAxisPoints]) {
  FillSteps(axis, bandWord * 20.0);
}

void BuildFreeAxis(uint16_t rangeWord, float (&axis)[kBandAxisPoints]) {
  // The 20 here is the same bound as kFreeHertzRange and must change with it. A word of 2000 gives
  // steps of 40, a word of 20 steps of 400.
  FillSteps(axis, rangeWord > 20 ? rangeWord / 50 : rangeWord * 20);
}

void BuildAdslAxes(uint16_t (&tones)[kAdslTones], float (&toneKhz)[kAdslTones],
                   uint16_t (&grid)[kAdslGridPoints], float (&gridKhz)[kAdslGridPoints]) {
  FillTones(tones, toneKhz, 0, 6, kAdslTones);
  for (int i = 0; i < kAdslGridPoints; ++i) {
    // The grid takes each sixth tone, but its last point is pinned to tone 255.
    grid[i] = static_cast<uint16_t>(i < kAdslGridPoints - 1 ? (i + 1) * 6 : 255);
    gridKhz[i] = static_cast<float>(grid[i] * kToneSpacingKhz);
  }
}

int BuildAdsl2Axes(uint16_t dsLastTone, uint16_t (&tones)[kAdsl2Tones], float (&toneKhz)[kAdsl2Tones],
                   uint16_t (&grid)[kAdsl2GridPoints], float (&gridKhz)[kAdsl2GridPoints]) {
  FillTones(tones, toneKhz, 0, 1, kAdsl2Tones);
  int step = 3, lastTone = 128;
  if (dsLastTone > 255) {
    step = 12;
    lastTone = 511;
  } else if (dsLastTone > 128) {
    step = 6;
    lastTone = 255;
  }
  // Stays at the array size unless the last tone is reached earlier. For a dsLastTone of 128 the
  // grid runs 1, 3, 6 up to 126, then 129 is cut to 128, which makes 44 points if the array holds
  // them.
  int points = kAdsl2GridPoints;
  int tone = 1;
  for (int i = 0; i < kAdsl2GridPoints; ++i) {
    if (i >= points) {
      // Entries behind the last tone are 0 and break the rising order, so searches must stop at
      // the returned count.
      tone = 0;
    } else if (i > 0) {
      tone = i == 1 ? step : tone + step;
      if (tone > lastTone) {
        tone = lastTone;
        points = i + 1;
      }
    }
    grid[i] = static_cast<uint16_t>(tone);
    gridKhz[i] = static_cast<float>(tone * kToneSpacingKhz);
  }
  return points;
}

void BuildTovaAxis(uint16_t (&tones)[kTovaTones], float (&toneKhz)[kTovaTones]) {
  FillTones(tones, toneKhz, 0, 1, kTovaTones);
}

void BuildModemAxis(uint16_t (&tones)[kModemTones], float (&toneKhz)[kModemTones]) {
  // Position equals tone number here; position 0 is not written.
  FillTones(tones, toneKhz, 1, 1, kModemTones - 1);
}

namespace {

// Positions 1..n of a single-test axis, n cut to the array.
constexpr int kLastAxisPosition = kSingleCurvePoints - 1;

// A negative n gives 0, and with it an empty axis.
int AxisEnd(int n) { return std::clamp(n, 0, kLastAxisPosition); }

template <typename F>
void FillSingleAxis(SingleResultSlot& slot, int n, F point) {
  for (int i = 1; i <= AxisEnd(n); ++i) slot.XValues[i] = static_cast<float>(point(i));
}

void BuildSpectrumAxis(SingleResultSlot& slot) {
  static const double kFirstPoint[5] = {0.2, 1.0, 2.5, 10.0, 0.2};
  static const double kSteps[5][3] = {
      {0.1, 0.05, 0.025}, {1.0, 0.5, 0.25}, {2.5, 1.25, 0.625}, {10, 5, 2.5}, {0.02, 0.01, 0.005}};
  const int span = slot.SpanCode;
  if (span > 4) return;
  const int counts[5] = {199, 200, 200, slot.MaxFrequency / 10, 191};
  // A higher resolution code leaves the FrequencyStep already in the slot in force.
  if (slot.ResolutionCode <= 2) slot.FrequencyStep = kSteps[span][slot.ResolutionCode];
  const int n = AxisEnd(counts[span]);
  if (n < 1) return;
  slot.XValues[1] = static_cast<float>(kFirstPoint[span]);
  double x = kFirstPoint[span];
  // Adds up in double and narrows each point separately, so float rounding does not build up. Span
  // 0 at resolution 0 runs from 0.2 in steps of 0.1 to 20.0 at point 199.
  for (int i = 2; i <= n; ++i) {
    x += slot.FrequencyStep;
    slot.XValues[i] = static_cast<float>(x);
  }
}

void BuildSweepAxis(SingleResultSlot& slot) {
  const int step = slot.SweepStepCode;
  // For step code 9, 381 points of 0.01 from 0.2 end at 4.0. Code 8 and codes above 9 write no
  // axis.
  const int n = step == 9 ? 381 : slot.MaxFrequency / 40 + 1;
  static const double kStepKhz[8] = {0.2, 1, 2, 4, 10, 20, 40, 0.1};
  if (step <= 7) {
    FillSingleAxis(slot, n, [&](int i) { return kStepKhz[step] * i; });
  } else if (step == 9) {
    FillSingleAxis(slot, n, [](int i) { return 0.2 + 0.01 * (i - 1); });
  }
  // With step code 7 the instrument's first point is not part of the sweep.
  if (step == 7) {
    // Copies upward in order, so each source is read before it is overwritten; the sweep then
    // begins at 0.2 instead of 0.1.
    for (int i = 1; i <= 52; ++i) slot.XValues[i] = slot.XValues[i + 1];
  }
}

}  // namespace

void BuildSingleTestAxis(SingleResultSlot& slot) {
  switch (slot.SingleTestCode) {
    case 11: {
      static const double kStepKhz[8] = {1, 5, 10, 20, 50, 100, 200, 0.5};
      // The code is checked before it indexes the table; in both cases the axis stays as it was.
      if (slot.FrequencyPairs == 1 || slot.TenFreqStepCode > 7) return;
      const double step = kStepKhz[slot.TenFreqStepCode];
      FillSingleAxis(slot, 10, [&](int i) { return i * step; });
      return;
    }
    case 13: case 15: case 17: case 19: case 23:
      BuildSweepAxis(slot);
      return;
    case 24:
      BuildSpectrumAxis(slot);
      return;
    case 25:
      FillSingleAxis(slot, 53, [](int i) { return 0.2 * i; });
      return;
    case 26:
      FillSingleAxis(slot, 221, [](int i) { return 10.0 * i; });
      return;
    case 27:
      FillSingleAxis(slot, 36, [](int i) { return 0.2 + 0.1 * (i - 1); });
      return;
    default:
      return;
  }
}

void BuildTdrDistances(TdrResultSlot& slot) {
  // Point i lies i times RangeMeters away, scaled by 0.001: with 5, point 100 gets 0.5.
  for (int i = 0; i < kTdrPoints; ++i) slot.Distances[i] = static_cast<float>(i * slot.RangeMeters * 0.001);
}

int BandStartIndex(const float* grid, int points, double edge) {
  if (points <= 0) return 0;
  int i = 0;
  while (i < points && grid[i] < edge) ++i;
  if (i == points) return points - 1;
  // An edge between two points steps back to the lower one. On 10, 20, 30 an edge of 25 gives
  // index 1, as does 20, while 5 gives 0.
  if (grid[i] != edge && i > 0) --i;
  return i;
}

int BandCountFrom(const float* grid, int points, int start, double edge) {
  if (start < 0) start = 0;
  int i = start;
  while (i < points && grid[i] < edge) ++i;
  int count = i - start;
  // A point exactly on the upper edge belongs to the band. On 10, 20, 30 from index 1, an edge of
  // 30 counts 2 and an edge of 25 counts 1.
  if (i < points && grid[i] == edge) ++count;
  return std::max(count, 0);
}

BandIndices ComputeSweepBandIndices(const BandContext& context, const float (&axis)[kBandAxisPoints],
                                    double startFrequency, double stopFrequency) {
  // The first point at or above startFrequency, used for voice alone; start may lie one point
  // lower.
  int position = 0;
  while (position < kBandAxisPoints && axis[position] < startFrequency) ++position;
  int start = BandStartIndex(axis, kBandAxisPoints, startFrequency);
  if (context.Type == AutoTestType::Voice) {
    // The voice band never starts below 200 Hz.
    while (position < kBandAxisPoints - 1 && axis[position] < 200.0f) {
      ++position;
      ++start;
    }
    start = std::min(start, kBandAxisPoints - 1);
  }
  // The count is passed on as ComputeBandLimits gives it; UnpackFreeRecord clips it to the axis
  // itself.
  return {start, ComputeBandLimits(context, startFrequency, stopFrequency)};
}

ToneBandIndices ComputeToneBandIndices(const float* toneKhz, int tones, const float* gridKhz, int gridPoints,
                                       const ToneBandEdges& edges, bool fullToneRange) {
  ToneBandIndices r{};
  r.DsStart = fullToneRange ? 0 : BandStartIndex(toneKhz, tones, edges.DsLower);
  r.UsStart = fullToneRange ? 0 : BandStartIndex(toneKhz, tones, edges.UsLower);
  r.LowestStart = std::min(r.DsStart, r.UsStart);
  r.HighestCount = std::clamp(std::max(edges.DsToneCount, edges.UsToneCount), 0, tones);
  // One grid stretch serves both directions, from the smaller lower edge to the larger upper edge.
  // fullToneRange does not affect it.
  r.GridStart = BandStartIndex(gridKhz, gridPoints, std::min(edges.DsLower, edges.UsLower));
  r.GridCount = BandCountFrom(gridKhz, gridPoints, r.GridStart, std::max(edges.DsUpper, edges.UsUpper));
  return r;
}

int ComputeUkLimitFlags(const float (&frequencies)[kUkFrequencies], const float* const (&dbLists)[3],
                        const float* const (&ohmLists)[2], uint32_t (&flags)[kUkFrequencies][kUkLimitFlags],
                        uint32_t (&anyLimit)[kUkFrequencies]) {
  int count = 0;
  for (int k = 0; k < kUkFrequencies; ++k) {
    flags[k][0] = 0;
    for (int j = 0; j < 3; ++j) {
      const float v = dbLists[j][k];
      // 200 and 210 mark a missing dB limit, 20000 and 21000 a missing ohm limit. These values are
      // exact as floats, so direct comparison works. Slots 1 to 3 take the dB lists, 4 and 5 the
      // ohm lists, and slot 0 stays 0.
      flags[k][1 + j] = v != 200.0f && v != 210.0f;
    }
    for (int j = 0; j < 2; ++j) {
      const float v = ohmLists[j][k];
      flags[k][4 + j] = v != 20000.0f && v != 21000.0f;
    }
    anyLimit[k] = 0;
    for (int j = 0; j < kUkLimitFlags; ++j) anyLimit[k] |= flags[k][j];
    // A frequency of 0 marks an unused row: it is not counted and its summary is cleared, though
    // its single flags remain.
    if (frequencies[k] == 0.0f) {
      anyLimit[k] = 0;
    } else {
      ++count;
    }
  }
  return count;
}

int FirstPresentTone(const float* const (&curves)[3], const uint32_t (&present)[3], int tones) {
  for (int c = 0; c < 3; ++c) {
    if (present[c] != 1) continue;
    for (int i = 0; i < tones; ++i) {
      if (curves[c][i] != -20000.0f) return i;
    }
    // The first present curve decides alone: if it holds nothing but -20000 markers, later curves
    // are not tried.
    return -1;
  }
  return -1;
}

BandIndices TovaToneRange(uint16_t firstTone, uint16_t lastTone) {
  if (firstTone < 1 || firstTone > kTovaTones || lastTone < firstTone) return {0, 0};
  // Tones count from 1 and indices from 0: tones 10 to 20 give start 9 and count 11. A last tone
  // past the array is cut at its end.
  const int start = firstTone - 1;
  const int count = std::min<int>(lastTone - firstTone + 1, kTovaTones - start);
  return {start, count};
}

}  // namespace transfer
