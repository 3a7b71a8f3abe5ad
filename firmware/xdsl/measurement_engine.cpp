/*
 * Automatic cable tests are set up, given demo results and judged against limits here.
 * SetupAutoMeasurement picks a band, fills the link block and puts a curve into the result area.
 * EvaluateCurveLimits works separately on the curves stored in the record body: for each one
 * SetCurveRange derives which points count, and CheckCurveValue compares them with the limit
 * columns. The two halves meet in the record's band word, which the setup writes and the range
 * calculation reads. The current band row, the curve range and the verdict flags are globals, so
 * each call replaces what the previous one left.
 */
#include "firmware/xdsl/measurement_engine.h"

#include <algorithm>

#include "common/byte_order.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/xdsl/demo_step_curves.h"
#include "firmware/xdsl/master_slave_link.h"

namespace firmware {

// The first column is the band's top in units of 100 Hz, so 20000 is 2 MHz. SelectBand needs the
// tops in falling order and the row of zeros as the end.
const std::int32_t BandTable[kBandRows + 1][kBandColumns] = {
    {20000, 20000, 8714, 8718, 2820, 2821, 2830, 7, 16},
    {10000, 20000, 8714, 8718, 2820, 2821, 2830, 3, 8},
    {5000, 20000, 8714, 8718, 2820, 2821, 2830, 1, 4},
    {2000, 2000, 8715, 8719, 2822, 2823, 2831, 7, 16},
    {1000, 2000, 8715, 8719, 2822, 2823, 2831, 3, 8},
    {500, 2000, 8715, 8719, 2822, 2823, 2831, 1, 4},
    {100, 200, 8717, 8720, 2824, 2825, 2832, 3, 8},
    {50, 200, 8717, 8720, 2824, 2825, 2832, 1, 4},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};
std::int32_t CurrentBandRow = 0;
std::uint8_t DmmLayout = 0;
// One row per line, with 0 as a failed verdict. Indices 0 and 3 to 8 are used by the evaluation
// below.
std::uint8_t VerdictFlags[2][10];
// The range is counted in stored points from index 0, and CurveStep is the distance between two
// points. SetCurveRange writes all three together.
std::int16_t CurveFirst = 0;
std::int16_t CurveCount = 0;
std::int16_t CurveStep = 1;

namespace {

using namespace link_word;

// SystemParamBlock fields.
constexpr std::size_t kSystemCode = 0;
constexpr std::size_t kFirstToneDown = 8;
constexpr std::size_t kLowestFrequency = 10;  // first tone up in the ADSL form
constexpr std::size_t kHighestFrequency = 12;  // last tone down in the ADSL form
constexpr std::size_t kLastToneUp = 14;
constexpr std::size_t kImpedanceCode = 20;
constexpr std::size_t kAdslImpedanceCode = 36;

constexpr int kBandTop = 0, kFineGenerator = 2, kGenerator = 3, kLevelCommand = 5, kFilterCode = 7;

std::int32_t Param(std::size_t offset) {
  return common::ReadS16LE(AutoParamsImage + auto_params::kSystemParams + offset);
}
std::int32_t BodyWord(std::size_t offset) { return common::ReadS16LE(AutoBodyImage + offset); }
std::int16_t S16(std::int32_t v) { return static_cast<std::int16_t>(v); }

// The curves of these steps are stored with the opposite sign, so a level of -300 becomes a loss
// of 300.
bool IsNegated(std::uint8_t step) {
  switch (step) {
    case 1: case 4: case 6: case 7: case 8: case 18: case 23: case 25: return true;
    default: return false;
  }
}

void DeliverDemoCurve(std::uint8_t step, std::uint8_t line, std::uint8_t part) {
  const auto table = DemoStepCurves(step, part);
  // The shorter of step length and table decides, and a step has at most 511 words, so the copy
  // stays inside the 520 result words.
  const int count = std::min<int>(StepWordCount(step), static_cast<int>(table.size()));
  for (int i = 0; i < count; ++i) LinkResultArea[i] = table[i];
  LinkResultCount = count;
  // The second line reads 0.1 dB lower before the sign rule.
  if (line == 1)
    for (int i = 0; i < kLinkResultWords; ++i) LinkResultArea[i] -= 10;
  if (IsNegated(step))
    for (int i = 0; i < count; ++i) LinkResultArea[i] = -LinkResultArea[i];
}

// Keeps CurveFirst + CurveCount within limit. The count turns negative when the first point
// already lies beyond it, and loops over the curve then do nothing.
void CapCount(std::int32_t limit) { CurveCount = S16(std::min<std::int32_t>(CurveCount, limit - CurveFirst)); }

}  // namespace

void InitMeasurementEngine() {
  CurrentBandRow = 0;
  DmmLayout = 0;
  std::fill(&VerdictFlags[0][0], &VerdictFlags[0][0] + sizeof VerdictFlags, 0);
  CurveFirst = 0;
  CurveCount = 0;
  CurveStep = 1;
}

bool IsAdslStep(std::uint8_t step) {
  return step == 18 || step == 19 || step == 21 || step == 23 || step == 24 || step == 25;
}

// These lengths also fix the spacing of the curves in the record body: 55 words take 110 bytes and
// 88 words take 176.
int StepWordCount(std::uint8_t step) {
  if (step == 18 || step == 19 || step == 21) return 511;
  if (step >= 23 && step <= 25) return 88;
  return 55;
}

// Finds the narrowest band that still covers the frequency, given in units of 100 Hz. For 3000 the
// tops 10000 and 5000 pass and 2000 stops the walk, leaving row 2. Anything above 10000 stays at
// row 0.
void SelectBand(std::int32_t frequency) {
  CurrentBandRow = 0;
  for (int row = 1; BandTable[row][kBandTop] != 0 && BandTable[row][kBandTop] >= frequency; ++row)
    CurrentBandRow = row;
}

// The class is the highest tone number of the point grid, which PointTone spreads its points over.
std::int32_t ToneCountClass() {
  const std::int32_t highest = Param(kHighestFrequency);
  return highest <= 128 ? 128 : highest <= 255 ? 255 : 511;
}

// ADSL steps choose no band of their own and use the row left by the last call of SelectBand or by
// the initialisation.
void SetupAutoMeasurement(std::uint8_t step, std::uint8_t line, std::uint8_t part) {
  auto& w = LinkCommandBlock.word;
  const bool adsl = IsAdslStep(step);
  w[kMasterImp] = w[kSlaveImp] = Param(adsl ? kAdslImpedanceCode : kImpedanceCode);
  if (adsl) {
    w[kFilter] = 0;
  } else {
    // Voice systems, and test sequences in the 5 and 10 kHz bands, give
    // their highest frequency in Hz, the others in kHz.
    const std::int32_t code = Param(kSystemCode);
    // Param sign-extends, so the cast restores values above 32767: 40000 would otherwise arrive as
    // -25536.
    const std::int32_t highest = static_cast<std::uint16_t>(Param(kHighestFrequency));
    const bool inHz = code == 6 || (code == 7 && BodyWord(auto_body::kBandWord) <= 20);
    // Both forms are brought to units of 100 Hz. 4000 in Hz gives 40 and picks the band with top
    // 50, while 552 in kHz gives 5520 and picks the one with top 10000.
    SelectBand(inHz ? highest / 100 : highest * 10);
    const std::int32_t* row = BandTable[CurrentBandRow];
    const std::int32_t top = row[kBandTop];
    // Stored in kHz, so a top of 5000 becomes 500. SetCurveRange takes the point spacing of the
    // non-ADSL curves from this word.
    common::WriteU16LE(AutoBodyImage + auto_body::kBandWord, static_cast<std::uint16_t>(top / 10));
    // Five cycles of ten levels give 50 evenly spaced points up to the top. For 20000 the cycles
    // are 4000 apart and the points 400, starting at 400.
    w[kNum] = 5;
    w[kNum1] = 10;
    w[kStep] = top / 5;
    w[kFreq] = top / 50;
    w[kResolution] = top / 50;
    w[kFilter] = row[kFilterCode];
    w[kTxSetCmd] = row[kGenerator];
    w[kMasterCmd] = w[kSlaveCmd] = row[kLevelCommand];
  }
  w[kLoFreq] = 0;
  w[kHiFreq] = 0;
  w[kAvg] = 10;
  if (adsl && AutoBodyImage[auto_body::kToneResolutionFlag] == 0) {
    // Ten times finer than the band's own spacing: taken from the band row,
    // so that ADSL steps one after the other do not refine it again and again.
    w[kStep] = BandTable[CurrentBandRow][kBandTop] / 5 / 10;
    w[kNum] = 5 * 10;
    w[kNum1] = 1;
    w[kAvg] = 1;
    w[kResolution] = 0;
    w[kTxSetCmd] = BandTable[CurrentBandRow][kFineGenerator];
  }
  // The clearing must come before the delivery, which writes only as many words as the curve has
  // and sets the count.
  ClearLinkResults();
  DeliverDemoCurve(step, line, part);
}

// Maps points 0 to 43 to tones. The spacing is a whole number, 3, 6 or 12 by class, so point 42
// ends short at 126, 252 or 504 and point 43 is set to the highest tone itself.
std::int32_t PointTone(std::int32_t point) {
  const std::int32_t tones = ToneCountClass();
  if (point == 0) return 1;
  if (point == 43) return tones;
  return tones / 42 * point;
}

// Tone n is stored at index n - 1, which is why the first tone is lowered by one. Steps covering
// both directions span from the lower start to the higher end.
void SetCurveRange(std::uint8_t step) {
  const std::int32_t firstDown = Param(kFirstToneDown), firstUp = Param(kLowestFrequency);
  const std::int32_t lastDown = Param(kHighestFrequency), lastUp = Param(kLastToneUp);
  switch (step) {
    case 18: case 31: case 23: case 24: case 25: {
      CurveFirst = S16(std::max(std::min(firstDown, firstUp) - 1, 0));
      const std::int16_t last = S16(std::max(lastDown, lastUp));
      CurveCount = S16(last - CurveFirst);
      CapCount(511);
      if (step == 18 || step == 31) {
        CurveStep = 1;
        return;
      }
      // From here the range is converted from tones to grid points. With tones 7 to 255 the step
      // is 6, the first point 7 / 6 = 1 and the end 42 rounded up to 43, which gives 43 points.
      CurveStep = S16(PointTone(1));
      CurveFirst = S16((CurveFirst + 1) / CurveStep);
      const std::int16_t end = S16(last / CurveStep + (last % CurveStep != 0 ? 1 : 0));
      CurveCount = S16(end - CurveFirst + 1);
      CurveFirst = std::max<std::int16_t>(CurveFirst, 0);
      CapCount(44);
      return;
    }
    case 19: case 20: case 32:
      CurveStep = 1;
      CurveFirst = S16(std::max(firstDown - 1, 0));
      CurveCount = S16(lastDown - CurveFirst);
      CapCount(511);
      return;
    case 21: case 22:
      CurveStep = 1;
      CurveFirst = S16(std::max(firstUp - 1, 0));
      CurveCount = S16(lastUp - CurveFirst);
      CapCount(511);
      return;
    default: {
      const std::int32_t band = BodyWord(auto_body::kBandWord);
      // A record without a band word would divide by zero: one unit per point.
      CurveStep = S16(band == 5 ? 100 : band == 10 ? 200 : std::max(band / 50, 1));
      // Index 0 stands for one CurveStep, not for zero. For band 1000 the step is 20, so a range
      // of 40 to 1000 starts at index 1 and has 49 points.
      const std::int32_t highest = static_cast<std::uint16_t>(lastDown), lowest = static_cast<std::uint16_t>(firstUp);
      CurveCount = S16((highest + CurveStep - 1) / CurveStep);
      CurveFirst = S16(std::max(lowest / CurveStep - 1, 0));
      CurveCount = S16(CurveCount - CurveFirst);
      CapCount(55);
      return;
    }
  }
}

std::array<std::int16_t, 12> LimitColumn(const std::uint8_t* column) {
  std::array<std::int16_t, 12> limits{};
  for (int i = 0; i < 12; ++i) {
    const std::int16_t v = common::ReadS16LE(column + 2 * i);
    // An end mark counts as no limit, otherwise it would be compared like a real one.
    limits[i] = v == kListEndValue ? kNoValue : v;
  }
  return limits;
}

// Limits form stairs: entry i holds between breakpoint i - 1 and breakpoint i. With breakpoints
// 100 and 300 and limits 20, 30 and 40, a frequency of 200 gets 30. At exactly 100 an upper limit
// is 20 and a lower one 30.
std::int32_t LimitAt(std::int32_t frequency, const std::int16_t* breakpoints, const std::int16_t* limits,
                     std::int32_t count, std::int32_t lower) {
  int i = 0;
  while (i < count - 1 && breakpoints[i] != 0 && breakpoints[i] <= frequency) {
    if (breakpoints[i] == frequency) {
      // On a breakpoint the stricter neighbour holds.
      const std::int16_t a = limits[i], b = limits[i + 1];
      if (a == kNoValue) return b;
      if (b == kNoValue) return a;
      return lower ? std::max(a, b) : std::min(a, b);
    }
    ++i;
  }
  // Reached between breakpoints, at a zero breakpoint that ends the list, or at the last entry,
  // which covers everything above.
  return limits[i];
}

int CheckLimit(std::int32_t frequency, std::int32_t value, const std::int16_t* breakpoints,
               const std::int16_t* limits, std::int32_t count, std::int32_t lower) {
  const std::int32_t limit = LimitAt(frequency, breakpoints, limits, count, lower);
  // Without a limit the value passes. A value equal to its limit passes as well.
  if (limit == kNoValue) return 1;
  return lower ? value >= limit : value <= limit;
}

std::uint8_t CheckCurveValue(std::uint8_t step, std::int32_t frequency, std::int32_t value) {
  std::array<std::int16_t, 12> breakpoints{};
  for (int i = 0; i < 12; ++i)
    breakpoints[i] = common::ReadS16LE(AutoLimitsImage + cable_limits::kFrequencies + 2 * i);
  const auto check = [&](std::size_t column, int lower) {
    const auto limits = LimitColumn(AutoLimitsImage + column);
    return CheckLimit(frequency, value, breakpoints.data(), limits.data(), 12, lower) != 0;
  };
  switch (step) {
    case 1: case 18: case 31: return check(cable_limits::kLossMaximum, 0);
    case 4: case 23: return check(cable_limits::kReturnLossMinimum, 1);
    // Impedance has to stay inside a window, so both columns must agree.
    case 5: case 24: return check(cable_limits::kImpedanceMaximum, 0) && check(cable_limits::kImpedanceMinimum, 1);
    case 6: case 25: return check(cable_limits::kBalanceMinimum, 1);
    case 7: return check(cable_limits::kFextMinimum, 1);
    case 8: return check(cable_limits::kNextMinimum, 1);
    // Steps without a limit column fail, so callers should pass only the steps listed above.
    default: return 0;
  }
}

namespace {

// Says how a stored index becomes the frequency to look up. Index 4 is 100 at a CurveStep of 20,
// tone 5 on the tone axis, and tone 24 on the point axis when the spacing is 6.
enum class Axis { kFrequency, kTone, kPointTone };

// Walks one curve; the first failing point clears the flag. A point that was
// not measured is not judged.
void JudgeCurve(std::uint8_t step, std::size_t offset, Axis axis, int divisor, std::uint8_t& flag, bool skipFirst) {
  // This overwrites the global range, so after an evaluation it is that of the last curve judged.
  SetCurveRange(step);
  for (int k = 0; k < CurveCount; ++k) {
    const int index = CurveFirst + k;
    if (skipFirst && index == 0) continue;
    // Ends the walk before a read could pass the end of the body image.
    if (index < 0 || offset + 2 * static_cast<std::size_t>(index) + 2 > auto_body::kSize) break;
    const std::int32_t stored = BodyWord(offset + 2 * static_cast<std::size_t>(index));
    if (stored == kNoValue) continue;
    const std::int32_t frequency = axis == Axis::kFrequency ? (index + 1) * CurveStep
                                   : axis == Axis::kTone    ? index + 1
                                                            : PointTone(index);
    // The division drops the fraction, so with divisor 10 a stored 1234 is checked as 123.
    if (!CheckCurveValue(step, frequency, stored / divisor)) {
      flag = 0;
      return;
    }
  }
}

bool ColumnStartsWithLimit(std::size_t column) {
  return common::ReadS16LE(AutoLimitsImage + column) != kNoValue;
}

// Unlike the curve flags, this one is set to 1 here before it is judged. All three insulation
// readings must reach the minimum, and the loop resistance must stay below the maximum, so a
// reading equal to the limit passes for insulation and fails for the loop.
void JudgeDmm(std::uint8_t* flags, std::size_t loopOffset, std::size_t insulationOffset) {
  flags[8] = 1;
  const float insulationMin = common::ReadF32LE(AutoLimitsImage + cable_limits::kInsulationMinimum);
  const float loopMax = common::ReadF32LE(AutoLimitsImage + cable_limits::kLoopResistanceMaximum);
  if (insulationMin != kNoFloat)
    for (int k = 0; k < 3; ++k)
      if (common::ReadF32LE(AutoBodyImage + insulationOffset + 4 * k) < insulationMin) flags[8] = 0;
  if (loopMax != kNoFloat && common::ReadF32LE(AutoBodyImage + loopOffset) >= loopMax) flags[8] = 0;
}

}  // namespace

// Curve flags are only cleared here, never set, so a pass shows only where the flag was nonzero
// before the call. Curves sharing a flag must all pass.
void EvaluateCurveLimits(std::int8_t line, std::uint8_t rows) {
  if (line < 0 || line > 1) return;
  std::uint8_t* flags = VerdictFlags[line];
  const std::uint8_t kind = AutoEntryImage[auto_entry::kKind];
  const std::size_t l = static_cast<std::size_t>(line);
  if (kind == 2 || kind == 3 || kind == 6) {
    const bool voice = kind == 6;
    JudgeCurve(1, 14 + 110 * l, Axis::kFrequency, 1, flags[0], voice);
    if (rows < 3) return;
    // Each line has two curves, one per end, so the next line lies 220 bytes further on.
    for (std::size_t end : {674u, 784u}) JudgeCurve(4, end + 220 * l, Axis::kFrequency, 1, flags[3], voice);
    if (ColumnStartsWithLimit(cable_limits::kImpedanceMinimum))
      for (std::size_t end : {1114u, 1224u}) JudgeCurve(5, end + 220 * l, Axis::kFrequency, 10, flags[4], voice);
    for (std::size_t end : {1554u, 1664u}) JudgeCurve(6, end + 220 * l, Axis::kFrequency, 1, flags[5], voice);
    if (kind != 3) return;
    // These offsets do not depend on the line, so both lines are judged by the same crosstalk
    // curves.
    for (std::size_t end : {1994u, 2104u}) JudgeCurve(7, end, Axis::kFrequency, 1, flags[6], false);
    for (std::size_t end : {2214u, 2324u}) JudgeCurve(8, end, Axis::kFrequency, 1, flags[7], false);
    if (DmmLayout) JudgeDmm(flags, 2442 + 4 * l, 2450 + 12 * l);
  } else if (kind == 1 || kind == 10) {
    // The ADSL form has a single loss curve at a fixed place, whichever line is asked for.
    JudgeCurve(18, 14, Axis::kTone, 1, flags[0], false);
    if (rows <= 5) return;
    if (ColumnStartsWithLimit(cable_limits::kImpedanceMinimum))
      for (std::size_t slot : {3438u, 3614u}) JudgeCurve(24, slot, Axis::kPointTone, 10, flags[6], false);
    if (ColumnStartsWithLimit(cable_limits::kReturnLossMinimum))
      for (std::size_t slot : {3262u, 3086u}) JudgeCurve(23, slot, Axis::kPointTone, 1, flags[5], false);
    if (ColumnStartsWithLimit(cable_limits::kBalanceMinimum))
      for (std::size_t slot : {3966u, 3790u}) JudgeCurve(25, slot, Axis::kPointTone, 1, flags[7], false);
    // Per line there is one loop value of 4 bytes and three insulation values of 12 bytes
    // together.
    if (DmmLayout) JudgeDmm(flags, 4150 + 4 * l, 4158 + 12 * l);
  }
}

}  // namespace firmware
