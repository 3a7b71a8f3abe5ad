/*
 * Decodes the active slot's record for up to two lines measured from both ends and judges them.
 * Unpacking reads the shared system parameters and limits, then the curves of each measured line,
 * whose bit loading and capacity are computed at once in ReadLine. PrepareAdslResult then builds
 * the limit curves common to both lines, evaluates each line, combines the verdicts and formats
 * the texts before it hands the area to the slot.
 */
#include "transfer/decode/adsl_result.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "transfer/decode/adsl_texts.h"
#include "transfer/decode/breakpoint_steps.h"
#include "transfer/decode/raw_values.h"
#include "transfer/decode/record_blocks.h"
#include "transfer/store/result_slots.h"

namespace transfer {

namespace {

// Record offsets of the fields this type reads.
// Per line: tone blocks 500 bytes apart, grid blocks 172.
constexpr size_t kLoss = 898;
constexpr size_t kNoiseRemote = 1898;
constexpr size_t kNoiseCentral = 2898;
constexpr size_t kToneLineStride = 500;
constexpr size_t kReturnLossRemote = 3898;
constexpr size_t kReturnLossCentral = 3984;
constexpr size_t kImpedanceRemote = 4242;
constexpr size_t kImpedanceCentral = 4328;
constexpr size_t kBalanceRemote = 4586;
constexpr size_t kBalanceCentral = 4672;
constexpr size_t kGridLineStride = 172;

// Byte 195: 0 line 1 only, 1 line 2 only, 2 both.
bool LineMeasured(uint8_t lines, int line) { return line == 0 ? lines == 0 || lines == 2 : lines == 1 || lines == 2; }

// Needs the parameters and tone ranges in the area already, because it computes the line's rates
// as soon as the curves are read.
void ReadLine(const ResultRecord& r, int line, AdslResultArea& a) {
  const size_t tone = kToneLineStride * line, grid = kGridLineStride * line;
  ReadRecordBlock(r, kLoss + tone, ReadLossHundredths, a.Loss[line]);
  ReadRecordBlock(r, kNoiseRemote + tone, ReadHundredths, a.NoiseRemote[line]);
  ReadRecordBlock(r, kNoiseCentral + tone, ReadHundredths, a.NoiseCentral[line]);
  const struct {
    size_t offset;
    WordConverter convert;
    CheckedCurveBlock<kAdslGridPoints, 6>& block;
  } blocks[] = {
      {kReturnLossRemote, ReadLossHundredths, a.ReturnLossRemote[line]},
      {kReturnLossCentral, ReadLossHundredths, a.ReturnLossCentral[line]},
      {kImpedanceRemote, ReadTenths, a.ImpedanceRemote[line]},
      {kImpedanceCentral, ReadTenths, a.ImpedanceCentral[line]},
      {kBalanceRemote, ReadLossHundredths, a.BalanceRemote[line]},
      {kBalanceCentral, ReadLossHundredths, a.BalanceCentral[line]},
  };
  for (const auto& b : blocks) {
    ReadRecordBlock(r, b.offset + grid, b.convert, b.block);
  }
  a.LineHasTones[line] = a.Loss[line].Present | a.NoiseRemote[line].Present | a.NoiseCentral[line].Present;
  if (a.LineHasTones[line] == 1) ComputeAdslLineRates(a, line);
  a.LineHasGrid[line] = 0;
  // The table holds references into the area, so this sees the flags as they stand after the reads
  // above.
  for (const auto& b : blocks) a.LineHasGrid[line] |= b.block.Present;
  a.Dc[line] = AdslDcBlock{};
}

// What one direction of the bit loading works with.
struct Direction {
  uint16_t FirstIndex, Count;
  double ToneLevel, NoiseMargin, CodingGain;
  uint16_t MaxBits;
  bool Downstream;
  const float* Noise;
  float* Snr;
  float* Bits;
  // References into the area: LoadBits delivers its results through them and returns nothing.
  float& WidebandNoise;
  uint32_t& Capacity;
};

void LoadBits(const float* loss, const Direction& d) {
  double noiseSum = 0;
  for (int k = 0; k < d.Count; ++k) noiseSum += std::pow(10.0, 0.1 * d.Noise[d.FirstIndex + k]);
  // An empty range has no noise to sum; its wideband noise stays 0.
  if (d.Count > 0) d.WidebandNoise = static_cast<float>(10 * std::log10(noiseSum));
  const double gapDb = 9.8 + d.NoiseMargin - d.CodingGain;
  uint32_t sum = 0;
  for (int k = 0; k < d.Count; ++k) {
    const int t = d.FirstIndex + k;
    // The level is the same for the whole direction. A level of -4, a loss of 40 and a noise of
    // -100 give 56 dB.
    const double snr = d.ToneLevel - loss[t] - d.Noise[t];
    const uint32_t b = AdslToneBits(snr, gapDb, d.MaxBits, loss[t], d.Downstream);
    d.Bits[t] = static_cast<float>(b);
    sum += b;
    // Only the stored S/N is held at 0; the bits above were worked out from the signed value.
    d.Snr[t] = static_cast<float>(snr > 0 ? snr : 0);
  }
  // Integer division rounds down to a multiple of 32: a sum of 100 gives 400 and then 384.
  d.Capacity = sum * 4 / 32 * 32;
}

// The limit curves serve both lines, so one line with the quantity is enough.
template <typename Block>
bool AnyLine(const Block (&blocks)[kAdslLines]) {
  return blocks[0].Present == 1 || blocks[1].Present == 1;
}

}  // namespace

bool AdslResultArea::PagePresent(int page) const {
  // Checked first because the page also selects the line used as an array index below.
  if (page < 1 || page > kAdslPages) return false;
  const int line = AdslPageLine(static_cast<uint32_t>(page));
  // Pages repeat in threes, tones, grid and DC: page 5 gives 4 % 3 = 1, a grid page.
  switch ((page - 1) % 3) {
    case 0: return LineHasTones[line] == 1;
    case 1: return LineHasGrid[line] == 1;
    default: return Dc[line].LineHasDc == 1;
  }
}

AdslResultArea* ActiveAdslArea() {
  AutoResultSlot* slot = ActiveAuto();
  return slot ? dynamic_cast<AdslResultArea*>(slot->TypeArea.get()) : nullptr;
}

// The bits of one tone: log2(1 + S/N / gap) rounded down, then reduced for long lines. An S/N of
// 30 dB over a gap of 9.8 dB gives log2(105.7), about 6.7, so 6 bits.
uint32_t AdslToneBits(double snr, double gapDb, uint16_t maxBits, double loss, bool downstream) {
  const double q = std::pow(10.0, 0.1 * snr) / std::pow(10.0, 0.1 * gapDb) + 1;
  const double exact = std::floor(std::log10(q) / std::log10(2.0));
  // Held to the maximum before it becomes an integer, so that no level
  // however wild overflows it.
  uint32_t b = exact >= maxBits || std::isnan(exact) ? maxBits : static_cast<uint32_t>(std::max(exact, 0.0));
  if (downstream) {
    // Downstream loses 2 bits for each of the three losses exceeded: at 51.5 dB, 6 bits become 2.
    // The test for b >= 2 keeps the unsigned value from wrapping. Upstream carries nothing above
    // 50 dB.
    for (double above : {50.0, 51.0, 52.0}) {
      if (b >= 2 && loss > above) b -= 2;
    }
  } else if (loss > 50) {
    b = 0;
  }
  return b < 2 ? 0 : b;
}

// The ranges must be found before the lines are read, since ReadLine loads bits over them. A line
// that was not measured is skipped and keeps the values of the fresh area.
void UnpackAdslRecord(const ResultRecord& record, bool fullToneRange, AdslResultArea& a) {
  a.Page = 1;
  ReadToneSystemParams(record, fullToneRange, kAdslTones, a);
  ReadToneSystemLimits(record, a);
  BuildAdslAxes(a.ToneAxis, a.ToneKHz, a.GridAxis, a.GridKHz);
  FindToneSystemRanges(a.ToneKHz, kAdslTones, a.GridKHz, kAdslGridPoints, fullToneRange, a);
  const uint8_t lines = record[rec::kAutoSecondPair];
  for (int line = 0; line < kAdslLines; ++line) {
    if (LineMeasured(lines, line)) ReadLine(record, line, a);
  }
}

// Downstream is received at the remote end, so the noise measured there counts;
// ComputeAdslUpstream takes the central one.
void ComputeAdslDownstream(AdslResultArea& a, int line) {
  LoadBits(a.Loss[line].Values, {a.DsFirstIndex, a.DsToneCount, a.DsToneLevel, a.DsNoiseMargin, a.DsCodingGain,
                                 a.DsMaxBitload, true, a.NoiseRemote[line].Values, a.SnrDown[line].Values,
                                 a.BitsDown[line].Values, a.DsWidebandNoise[line], a.DsCapacity[line]});
}

void ComputeAdslUpstream(AdslResultArea& a, int line) {
  LoadBits(a.Loss[line].Values, {a.UsFirstIndex, a.UsToneCount, a.UsToneLevel, a.UsNoiseMargin, a.UsCodingGain,
                                 a.UsMaxBitload, false, a.NoiseCentral[line].Values, a.SnrUp[line].Values,
                                 a.BitsUp[line].Values, a.UsWidebandNoise[line], a.UsCapacity[line]});
}

void ComputeAdslLineRates(AdslResultArea& a, int line) {
  ComputeAdslDownstream(a, line);
  ComputeAdslUpstream(a, line);
  a.SnrDown[line].Present = a.SnrUp[line].Present = a.BitsDown[line].Present = a.BitsUp[line].Present = 1;
}

void BuildAdslLimitCurves(AdslResultArea& a) {
  BuildToneSystemLimitCurves(a, AnyLine(a.Loss), AnyLine(a.ReturnLossRemote) || AnyLine(a.ReturnLossCentral),
                             AnyLine(a.BalanceRemote) || AnyLine(a.BalanceCentral),
                             AnyLine(a.ImpedanceRemote) || AnyLine(a.ImpedanceCentral));
}

// Runs for an unmeasured line too, so its verdict has a meaning only together with the line's
// presence flags.
void EvaluateAdslLine(AdslResultArea& a, int line) {
  const int l = line;
  a.LossVerdict[l] = 1;
  if (a.Loss[l].Present == 1) {
    for (int t = 0; t < kAdslTones; ++t) {
      // Without a loss limit no tone fails, and a loss equal to the limit passes.
      const bool fails = a.LossMax.Present == 1 && a.Loss[l].Values[t] > a.LossLimit[t];
      a.LossFailFlags[l][t] = fails ? 1 : 0;
      if (fails) a.LossVerdict[l] = 0;
    }
  }
  const bool rl = a.ReturnLossMin.Present == 1, bal = a.BalanceMin.Present == 1;
  CheckGridCurve(a.ReturnLossCentral[l], a, a.ReturnLossLimit, rl, nullptr, false);
  CheckGridCurve(a.ReturnLossRemote[l], a, a.ReturnLossLimit, rl, nullptr, false);
  CheckGridCurve(a.BalanceCentral[l], a, a.BalanceLimit, bal, nullptr, false);
  CheckGridCurve(a.BalanceRemote[l], a, a.BalanceLimit, bal, nullptr, false);
  for (auto* block : {&a.ImpedanceCentral[l], &a.ImpedanceRemote[l]}) {
    CheckGridCurve(*block, a, a.ImpedanceMinCurve, a.ImpedanceMin.Present == 1, a.ImpedanceMaxCurve,
              a.ImpedanceMax.Present == 1);
  }
  a.DsRateVerdict[l] = a.DsCapacity[l] >= a.DsBitRate;
  a.UsRateVerdict[l] = a.UsCapacity[l] >= a.UsBitRate;
  a.Dc[l].DcVerdict = 1;
  // Bitwise ANDs over verdicts of 0 or 1; one failed check fails the line.
  a.LineVerdict[l] = a.LossVerdict[l] & a.ReturnLossCentral[l].Verdict & a.ReturnLossRemote[l].Verdict &
                     a.BalanceCentral[l].Verdict & a.BalanceRemote[l].Verdict & a.ImpedanceCentral[l].Verdict &
                     a.ImpedanceRemote[l].Verdict & a.DsRateVerdict[l] & a.UsRateVerdict[l] & a.Dc[l].DcVerdict;
}

void PrepareAdslResult(bool fullToneRange) {
  AutoResultSlot* slot = ActiveAuto();
  if (!slot) return;
  auto area = std::make_unique<AdslResultArea>();
  AdslResultArea& a = *area;
  UnpackAdslRecord(slot->Record, fullToneRange, a);
  BuildAdslLimitCurves(a);
  EvaluateAdslLine(a, 0);
  EvaluateAdslLine(a, 1);
  a.Verdict = 1;
  for (int line = 0; line < kAdslLines; ++line) {
    // An unmeasured line has a capacity of 0 and would fail against any nonzero bit rate, so only
    // lines with tone or grid curves count. With neither line present the verdict stays 1.
    if (a.LineHasTones[line] == 1 || a.LineHasGrid[line] == 1) a.Verdict &= a.LineVerdict[line];
  }
  FormatAdslTexts(a);
  // Replaces the slot's area once the new one is complete, texts included.
  slot->TypeArea = std::move(area);
}

}  // namespace transfer
