/*
 * Decodes a DSL one-pair or voice record into a new result area, judges it and writes its display
 * texts. Prepare drives the steps, and their order matters: unpacking supplies the axis, the band
 * and the curves, the capacity step needs these, and judging needs both the capacities and the
 * expanded limit curves. The formatting comes last and copies the finished numbers into text
 * cells. One DslSystem serves all lines, while each DslLine holds its own curves, powers and
 * verdicts. The test type selects voice or DSL units and formulas along the way.
 */
#include "transfer/decode/dsl1_result.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "common/lang_text.h"
#include "transfer/decode/breakpoint_steps.h"
#include "transfer/decode/curve_texts.h"
#include "transfer/decode/frequency_axes.h"
#include "transfer/decode/raw_values.h"
#include "transfer/decode/record_blocks.h"
#include "transfer/store/result_slots.h"

namespace transfer {

namespace {

// Record offsets of the system block and the limit table.
constexpr size_t kBitRate = 310;
constexpr size_t kFreqMin = 312;
constexpr size_t kFreqMax = 314;
constexpr size_t kSystemLevel = 316;
constexpr size_t kCodingGain = 318;
constexpr size_t kNoiseMargin = 320;
constexpr size_t kLineImpedanceCode = 322;
constexpr size_t kFilterCode = 324;
constexpr size_t kAddedNoise = 326;
constexpr size_t kMaxBitsPerHz = 328;
constexpr size_t kLimitFreq = 351;

// Matched exactly as a float in WidebandNoise, where it means the same as 0: no added noise.
constexpr float kAddedNoiseNone = -20000.0f;
const common::MultiLangText kSystemFilterText{"SYSTEM"};

bool IsVoice(AutoTestType type) { return type == AutoTestType::Voice; }

void ReadLine(const ResultRecord& r, int line, DslLine& l) {
  ReadLineCurves(r, line, l);
  l.LinePresent = AnyLineCurvePresent(l);
}

// Takes BandWord and LineCode from the system block, so both must be filled before the first call.
BandContext Context(const DslSystem& s, AutoTestType type, ResultFamily family) {
  return {type, family, s.BandWord, 0, s.LineCode};
}

// The band points the sums and the judging run over: from BandStart, at
// most n, never past the grid.
int BandPoints(const DslSystem& s, int n) { return std::clamp(n, 0, kDslPoints - s.BandStart); }

// 10 log10 of the band noise at one end. Terms and sum are 32-bit reals.
double WidebandNoise(const DslSystem& s, AutoTestType type, const float* noise, int n) {
  const bool dsl = !IsVoice(type);
  float sum = 0;
  for (int k = 0; k < n; ++k) {
    // Turns a level in dB into a power, so that points can be added: -30 dB becomes 0.001. The
    // narrowing to float at every term is part of the result; summing in double would change the
    // last digits.
    float term = static_cast<float>(std::pow(10.0, 0.1 * noise[s.BandStart + k]));
    // The taper is indexed from the start of the band, not of the grid: k = 0 belongs to grid
    // point BandStart.
    if (dsl && s.LineCode == 255) term = static_cast<float>(term * TaperWindow[k]);
    sum += term;
  }
  if (!dsl) return 10 * std::log10(static_cast<double>(sum));
  // Each of these codes adds one fixed power to the sum: -49.5, -54.0 or -53.5 dB.
  switch (s.LineCode) {
    case 255: sum += static_cast<float>(std::pow(10.0, -4.95)); break;
    case 254: sum += static_cast<float>(std::pow(10.0, -5.4)); break;
    case 253: sum += static_cast<float>(std::pow(10.0, -5.35)); break;
    default: break;
  }
  // 0 has to be skipped because it would add 10^0 = 1, which swamps the small noise powers.
  if (s.AddedNoise != 0.0f && s.AddedNoise != kAddedNoiseNone) {
    sum += static_cast<float>(std::pow(10.0, 0.1 * s.AddedNoise));
  }
  const double logSum = std::log10(static_cast<double>(sum));
  // These two codes use a slope of 6 and an offset in place of the plain 10 log10. A sum of 1e-5
  // gives -46.9 for 254, -48.0 for 253 and -50.0 for the other codes.
  if (s.LineCode == 254) return 6 * logSum - 16.9;
  if (s.LineCode == 253) return 6 * logSum - 18.0;
  return 10 * logSum;
}

// The capacity of one direction from its S/N, in kbit/s.
float Capacity(const DslSystem& s, AutoTestType type, double snr) {
  // The gap is the S/N in dB given up before the Shannon formula applies: a noise margin of 6 and
  // a coding gain of 3 leave 12.8. An S/N of 22.8 dB is then a ratio of 10, or log2(11) = 3.46
  // bits per Hz.
  const double gap = 9.8 + s.NoiseMargin - s.CodingGain;
  // BandBitsPerHz lives outside this function and is overwritten by each call. It is set before
  // EstimateBitRate, which does not receive it as an argument, so keep this order.
  BandBitsPerHz = std::log10(1 + std::pow(10.0, 0.1 * snr) / std::pow(10.0, 0.1 * gap)) / std::log10(2.0);
  // Voice frequencies are in Hz, hence the 0.001 for kbit/s: 300 to 3400 Hz at 3.46 bits per Hz
  // gives about 10.7.
  if (IsVoice(type)) return static_cast<float>(0.001 * (s.FreqMax - s.FreqMin) * BandBitsPerHz);
  return static_cast<float>(EstimateBitRate(type, s.MaxBitsPerHz, s.LineCode));
}

// DSL compares whole kbit/s with the fraction cut off, just as PutRate prints them, so verdict and
// text agree: 2047.9 counts as 2047 and misses 2048. Voice compares the full values.
bool Reaches(float capacity, float bitRate, AutoTestType type) {
  if (IsVoice(type)) return capacity >= bitRate;
  return static_cast<uint32_t>(capacity) >= static_cast<uint32_t>(bitRate);
}

void PutRate(char* dst, size_t size, float kbps, AutoTestType type) {
  if (IsVoice(type)) {
    common::FormatText(dst, size, "%.1f", static_cast<double>(kbps));
  } else {
    common::FormatText(dst, size, "%u", static_cast<uint32_t>(kbps));
  }
}

void Prepare(AutoTestType type) {
  AutoResultSlot* slot = ActiveAuto();
  if (!slot) return;
  // make_unique zeroes the area, and later steps count on it: fields that no step sets, such as
  // Dmm.LineHasDc, stay 0. The slot takes the area over only after the last step, so until then
  // ActiveDsl1Area does not return it.
  auto area = std::make_unique<Dsl1ResultArea>();
  Dsl1ResultArea& a = *area;
  UnpackDsl1Record(slot->Record, type, a);
  for (int line = 0; line < kDsl1Lines; ++line) {
    if (a.Lines[line].LinePresent != 1) continue;
    if (IsVoice(type)) {
      ComputeVoiceLineCapacity(a, line);
    } else {
      ComputeDsl1LineCapacity(a, line);
    }
  }
  BuildDsl1LimitCurves(a);
  EvaluateDsl1Result(a);
  FormatDsl1Texts(a);
  slot->TypeArea = std::move(area);
}

}  // namespace

bool Dsl1ResultArea::PagePresent(int page) const {
  switch (page) {
    case 1: return Lines[0].LinePresent == 1;
    case 2: return Lines[0].Dmm.LineHasDc == 1;
    case 3: return Lines[1].LinePresent == 1;
    case 4: return Lines[1].Dmm.LineHasDc == 1;
    default: return false;
  }
}

Dsl1ResultArea* ActiveDsl1Area() {
  AutoResultSlot* slot = ActiveAuto();
  // A slot without an area needs no test of its own, since dynamic_cast of a null pointer gives
  // null.
  return slot ? dynamic_cast<Dsl1ResultArea*>(slot->TypeArea.get()) : nullptr;
}

void ReadDslSystem(const ResultRecord& r, AutoTestType type, DslSystem& s) {
  const uint8_t* d = r.data();
  const bool voice = IsVoice(type);
  s.BitRate = static_cast<float>(voice ? ReadHundredths(d + kBitRate) : ReadRawWord(d + kBitRate));
  s.FreqMin = static_cast<float>(ReadUnsignedValue(d + kFreqMin));
  s.FreqMax = static_cast<float>(ReadUnsignedValue(d + kFreqMax));
  s.SystemLevel = static_cast<float>(ReadHundredths(d + kSystemLevel));
  s.CodingGain = static_cast<float>(ReadHundredths(d + kCodingGain));
  s.NoiseMargin = static_cast<float>(ReadHundredths(d + kNoiseMargin));
  s.LineImpedance = LineImpedanceFromCode(d + kLineImpedanceCode);
  s.FilterIndex = FilterIndexFromCode(d + kFilterCode);
  // For voice both fields are left alone and keep the zeros of the new area.
  if (!voice) {
    s.AddedNoise = ReadHundredthsOrNoValue(d + kAddedNoise);
    s.MaxBitsPerHz = static_cast<int8_t>(d[kMaxBitsPerHz]);
  }
  // LineCode here and BandWord below have to be set before Context is called, and the axis must be
  // built before the band is looked up on it.
  s.LineCode = d[rec::kLineCode];

  for (int i = 0; i < kLimitRows; ++i) s.LimitFreq[i] = static_cast<float>(ReadUnsignedValue(d + kLimitFreq + 2 * i));
  ReadCableLimitColumns(d, s);
  s.LoopResistanceMaxPresent = 0;
  s.InsulationMinPresent = 0;

  s.BandWord = common::ReadU16BE(d + rec::kBandWord);
  if (voice) {
    BuildVoiceAxis(s.BandWord, s.FreqAxis);
  } else {
    BuildDslAxis(s.BandWord, s.FreqAxis);
  }
  const BandIndices band = ComputeSweepBandIndices(Context(s, type, FamilyOf(r)), s.FreqAxis, s.FreqMin, s.FreqMax);
  // BandPoints reads BandStart, so the start is clamped and stored first. With 55 grid points, a
  // start of 50 and a count of 10 leave 5 points.
  s.BandStart = static_cast<uint16_t>(std::clamp(band.Start, 0, kDslPoints - 1));
  s.BandCount = static_cast<uint16_t>(BandPoints(s, band.Count));
}

void UnpackDsl1Record(const ResultRecord& record, AutoTestType type, Dsl1ResultArea& a) {
  a.Type = type;
  a.Family = FamilyOf(record);
  a.Page = 1;
  ReadDslSystem(record, type, a.System);
  ReadDslLines(record, a.Lines);
}

void ReadDslLines(const ResultRecord& record, DslLine (&lines)[kDsl1Lines]) {
  const uint8_t which = record[rec::kAutoSecondPair];
  for (int line = 0; line < kDsl1Lines; ++line) {
    DslLine& l = lines[line];
    l = DslLine{};
    const bool decoded = line == 0 ? (which == 0 || which == 2) : (which == 1 || which == 2);
    if (decoded) ReadLine(record, line, l);
  }
}

int DslBandPoints(const DslSystem& s, AutoTestType type, ResultFamily family) {
  return BandPoints(s, ComputeBandLimits(Context(s, type, family), s.FreqMin, s.FreqMax));
}

void ComputeDslLineCapacity(const DslSystem& s, AutoTestType type, ResultFamily family, DslLine& l) {
  // This count comes from ComputeBandLimits, whereas CheckDslBand uses the stored BandCount, so
  // sums and judging may cover different numbers of points. Leaving at 0 avoids the logarithm of
  // zero below and keeps the capacities at their initial 0.
  const int n = DslBandPoints(s, type, family);
  l.PowersPresent = n > 0 ? 1 : 0;
  if (n == 0) return;
  l.WidebandNoiseMaster.Value = static_cast<float>(WidebandNoise(s, type, l.NoiseMaster.Values, n));
  l.WidebandNoiseSlave.Value = static_cast<float>(WidebandNoise(s, type, l.NoiseSlave.Values, n));
  float signal = 0;
  for (int k = 0; k < n; ++k) {
    signal += static_cast<float>(std::pow(10.0, 0.1 * (-l.Loss.Values[s.BandStart + k] - 6)));
  }
  // Spreads the system level evenly over the n points; the 6 dB taken off in the loop is given
  // back here. With a flat loss of 20 dB, n = 10 and a level of 13.5, the sum is -16 dB, the base
  // 9.5 and the result -6.5, which is 13.5 - 20.
  const double base = s.SystemLevel - (10 * std::log10(static_cast<double>(n)) - 6);
  // One loss curve serves both directions, so both ends get the same signal level and their S/N
  // differs only by the noise.
  l.SignalLevelMaster.Value = l.SignalLevelSlave.Value =
      static_cast<float>(10 * std::log10(static_cast<double>(signal)) + base);
  l.SnrMaster.Value = l.SignalLevelMaster.Value - l.WidebandNoiseMaster.Value;
  l.CapacitySlaveToMaster.Kbps = Capacity(s, type, l.SnrMaster.Value);
  l.SnrSlave.Value = l.SignalLevelSlave.Value - l.WidebandNoiseSlave.Value;
  l.CapacityMasterToSlave.Kbps = Capacity(s, type, l.SnrSlave.Value);
}

void ComputeDsl1LineCapacity(Dsl1ResultArea& a, int line) {
  ComputeDslLineCapacity(a.System, AutoTestType::Dsl1, a.Family, a.Lines[std::clamp(line, 0, kDsl1Lines - 1)]);
}

void ComputeVoiceLineCapacity(Dsl1ResultArea& a, int line) {
  ComputeDslLineCapacity(a.System, AutoTestType::Voice, a.Family, a.Lines[std::clamp(line, 0, kDsl1Lines - 1)]);
}

void BuildDslLimitCurves(DslSystem& s, const DslLine* lines, int count, float lossSubstitute) {
  // A limit curve is expanded only if its column is present and at least one given line has the
  // matching measurement; otherwise its old content stays. The lines passed here must therefore
  // include those judged later.
  bool loss = false, returnLoss = false, balance = false, impedance = false;
  for (int i = 0; i < count; ++i) {
    const DslLine& l = lines[i];
    loss = loss || l.Loss.Present == 1;
    returnLoss = returnLoss || l.ReturnLossMaster.Present == 1 || l.ReturnLossSlave.Present == 1;
    balance = balance || l.BalanceMaster.Present == 1 || l.BalanceSlave.Present == 1;
    impedance = impedance || l.ImpedanceMaster.Present == 1 || l.ImpedanceSlave.Present == 1;
  }
  // The upper limits are paired with TieRule::Smaller and the lower ones with TieRule::Larger, in
  // both cases the stricter value. The substitute is used for rows that carry no limit.
  auto expand = [&s](const LimitColumn& column, LimitUnit unit, float substitute, TieRule tie, float* curve) {
    ExpandBreakpointSteps(s.LimitFreq, {column.Values, unit, substitute, tie}, s.FreqAxis, kDslPoints, curve);
  };
  if (loss && s.LossMax.Present == 1) {
    expand(s.LossMax, LimitUnit::Decibel, lossSubstitute, TieRule::Smaller, s.LossLimit);
  }
  if (returnLoss && s.ReturnLossMin.Present == 1) {
    expand(s.ReturnLossMin, LimitUnit::Decibel, 0, TieRule::Larger, s.ReturnLossLimit);
  }
  if (balance && s.BalanceMin.Present == 1) {
    expand(s.BalanceMin, LimitUnit::Decibel, 0, TieRule::Larger, s.BalanceLimit);
  }
  if (impedance && s.ImpedanceMin.Present == 1) {
    expand(s.ImpedanceMin, LimitUnit::Ohm, 0, TieRule::Larger, s.ImpedanceMinCurve);
  }
  if (impedance && s.ImpedanceMax.Present == 1) {
    expand(s.ImpedanceMax, LimitUnit::Ohm, 2400, TieRule::Smaller, s.ImpedanceMaxCurve);
  }
}

void BuildDsl1LimitCurves(Dsl1ResultArea& a) {
  constexpr float kLossSubstitute = 8000;
  BuildDslLimitCurves(a.System, a.Lines, kDsl1Lines, kLossSubstitute);
}

void EvaluateDslLine(const DslSystem& s, AutoTestType type, DslLine& l) {
  // The loss is judged over the whole grid, the other curves over the band.
  l.Loss.Verdict = 1;
  if (l.Loss.Present == 1) {
    for (int k = 0; k < kDslPoints; ++k) {
      // A loss equal to its limit passes. Without a loss limit the flags are still written, all as
      // 0.
      const bool fails = s.LossMax.Present == 1 && l.Loss.Values[k] > s.LossLimit[k];
      l.Loss.FailFlags[k] = fails ? 1 : 0;
      if (fails) l.Loss.Verdict = 0;
    }
  }
  const bool returnLossOn = s.ReturnLossMin.Present == 1, balanceOn = s.BalanceMin.Present == 1;
  // These curves have only a lower limit. The upper one is switched off by the false, and the
  // repeated pointer merely fills the parameter.
  CheckDslBand(s, l.ReturnLossMaster, s.ReturnLossLimit, returnLossOn, s.ReturnLossLimit, false);
  CheckDslBand(s, l.ReturnLossSlave, s.ReturnLossLimit, returnLossOn, s.ReturnLossLimit, false);
  CheckDslBand(s, l.BalanceMaster, s.BalanceLimit, balanceOn, s.BalanceLimit, false);
  CheckDslBand(s, l.BalanceSlave, s.BalanceLimit, balanceOn, s.BalanceLimit, false);
  for (auto* block : {&l.ImpedanceMaster, &l.ImpedanceSlave}) {
    CheckDslBand(s, *block, s.ImpedanceMinCurve, s.ImpedanceMin.Present == 1, s.ImpedanceMaxCurve,
              s.ImpedanceMax.Present == 1);
  }
  // A line without powers has capacity 0 and so fails a required rate of 1 kbit/s or more.
  l.CapacitySlaveToMaster.Verdict = Reaches(l.CapacitySlaveToMaster.Kbps, s.BitRate, type) ? 1 : 0;
  l.CapacityMasterToSlave.Verdict = Reaches(l.CapacityMasterToSlave.Kbps, s.BitRate, type) ? 1 : 0;
  // Set to 1 so that it has no effect on the combination below.
  l.Dmm.DcVerdict = 1;
  // The bitwise & works as a logical "and" only while each verdict is exactly 0 or 1. An absent
  // curve counts as passed.
  l.LineVerdict = l.Loss.Verdict & l.ReturnLossMaster.Verdict & l.ReturnLossSlave.Verdict & l.BalanceMaster.Verdict &
                  l.BalanceSlave.Verdict & l.ImpedanceMaster.Verdict & l.ImpedanceSlave.Verdict &
                  l.CapacitySlaveToMaster.Verdict & l.CapacityMasterToSlave.Verdict & l.Dmm.DcVerdict;
}

void EvaluateDsl1Result(Dsl1ResultArea& a) {
  a.Verdict = 1;
  for (DslLine& l : a.Lines) {
    // An absent line keeps LineVerdict 0 but does not pull the result down. If no line is present,
    // the overall verdict stays 1.
    if (l.LinePresent != 1) continue;
    EvaluateDslLine(a.System, a.Type, l);
    a.Verdict &= l.LineVerdict;
  }
}

void FormatDslSystemTexts(DslSystem& s, AutoTestType type) {
  PutValueText(s.FreqMinText, 0, s.FreqMin);
  PutValueText(s.FreqMaxText, 0, s.FreqMax);
  PutValueText(s.SystemLevelText, 1, s.SystemLevel);
  PutValueText(s.NoiseMarginText, 1, s.NoiseMargin);
  PutValueText(s.CodingGainText, 1, s.CodingGain);
  PutRate(s.BitRateText, sizeof s.BitRateText, s.BitRate, type);
  common::FormatText(s.LineImpedanceText, sizeof s.LineImpedanceText, "%u", static_cast<unsigned>(s.LineImpedance));
  common::CopyText(s.FilterText, common::GetLangText(kSystemFilterText));
  for (int r = 0; r < kLimitRows; ++r) {
    // A frequency of 0 ends the table, so the cell is blanked instead of showing "0".
    if (s.LimitFreq[r] == 0.0f) {
      common::CopyText(s.LimitFreqTexts[r], common::kBlankText);
    } else {
      PutValueText(s.LimitFreqTexts[r], 0, s.LimitFreq[r]);
    }
  }
  FormatCableLimitTexts(s);
  for (int k = 0; k < kDslPoints; ++k) {
    // The voice axis is in Hz and is shown in kHz with one decimal: 300 becomes 0.3. The DSL axis
    // is in kHz already.
    if (IsVoice(type)) {
      PutValueText(s.FreqAxisTexts[k], 1, s.FreqAxis[k] * 0.001);
    } else {
      PutValueText(s.FreqAxisTexts[k], 0, s.FreqAxis[k]);
    }
  }
}

void FormatDslLineTexts(DslLine& l, AutoTestType type) {
  if (l.LinePresent != 1) return;
  FormatCurveTexts(l.Loss, 1);
  FormatCurveTexts(l.NoiseMaster, 1);
  FormatCurveTexts(l.NoiseSlave, 1);
  FormatCurveTexts(l.ReturnLossMaster, 1);
  FormatCurveTexts(l.ReturnLossSlave, 1);
  FormatCurveTexts(l.BalanceMaster, 1);
  FormatCurveTexts(l.BalanceSlave, 1);
  // Impedances are printed as whole numbers, the other curves with one decimal.
  FormatCurveTexts(l.ImpedanceMaster, 0);
  FormatCurveTexts(l.ImpedanceSlave, 0);
  if (l.PowersPresent == 1) {
    for (DslLevel* v : {&l.WidebandNoiseMaster, &l.WidebandNoiseSlave, &l.SignalLevelMaster, &l.SignalLevelSlave,
                        &l.SnrMaster, &l.SnrSlave}) {
      PutValueText(v->Text, 1, v->Value);
    }
  }
  // Written even when the line has no powers; the text is then "0" for DSL and "0.0" for voice.
  PutRate(l.CapacitySlaveToMaster.Text, sizeof l.CapacitySlaveToMaster.Text, l.CapacitySlaveToMaster.Kbps, type);
  PutRate(l.CapacityMasterToSlave.Text, sizeof l.CapacityMasterToSlave.Text, l.CapacityMasterToSlave.Kbps, type);
}

// Texts are copies of the numbers at this moment, so a value changed afterwards needs formatting
// again.
void FormatDsl1Texts(Dsl1ResultArea& a) {
  FormatDslSystemTexts(a.System, a.Type);
  for (DslLine& l : a.Lines) FormatDslLineTexts(l, a.Type);
}

void PrepareDsl1Result() { Prepare(AutoTestType::Dsl1); }
void PrepareVoiceResult() { Prepare(AutoTestType::Voice); }

}  // namespace transfer
