/*
 * Decodes the active slot's record into an area, works out what the line could carry and judges
 * it. PrepareAdsl2Result drives the steps in a fixed order: unpacking fills the parameters, axes
 * and measured curves, the PSD and rate steps derive new curves from them, then the limits are
 * expanded, the verdicts set and the texts formatted. The steps share one Adsl2ResultArea, so a
 * later step relies on fields an earlier one left there. The new area reaches the slot at the very
 * end.
 */
#include "transfer/decode/adsl2_result.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "common/byte_order.h"
#include "transfer/decode/adsl2_texts.h"
#include "transfer/decode/breakpoint_steps.h"
#include "transfer/decode/raw_values.h"
#include "transfer/decode/record_blocks.h"
#include "transfer/store/result_slots.h"

namespace transfer {

namespace {

// Record offsets of the fields this type reads.
constexpr size_t kTovaValue = 345;
// The three tone blocks lie 1024 bytes apart, two bytes for each of 512 tones; the six grid blocks
// after them lie 176 bytes apart.
constexpr size_t kLoss = 898;
constexpr size_t kNoiseRemote = 1922;
constexpr size_t kNoiseCentral = 2946;
constexpr size_t kReturnLossRemote = 3970;
constexpr size_t kReturnLossCentral = 4146;
constexpr size_t kImpedanceRemote = 4322;
constexpr size_t kImpedanceCentral = 4498;
constexpr size_t kBalanceRemote = 4674;
constexpr size_t kBalanceCentral = 4850;

// System codes with their own transmit levels.
constexpr uint8_t kCodeWithPsd = 141;
constexpr uint8_t kCodeLowFloor = 146;
constexpr uint8_t kCodeFlat = 147;

// The transmit PSD model.
constexpr double kC1 = -3.6527090072631836;
constexpr int kT1 = 256;
constexpr double kA1 = -0.08321120589971542;
constexpr int kT2 = 377;
constexpr double kC2 = -13.652709007263184;
constexpr double kA2 = -0.009643478319048882;
constexpr double kK0 = 0.0546875, kK1 = 0.06001114100217819, kK2 = 0.00013468999532051384;
constexpr double kFloor = -58.65;
constexpr double kRampTop = -43.65;
constexpr double kRampLength = 40;
constexpr int kMusSearchEnd = 556;
constexpr int kDefaultRampEnd = 554;
constexpr double kPerToneToPerHz = 36.35;
constexpr double kMinReceivedLevel = -78.6;

bool InBitRateSet(uint32_t rate) { return rate == 2560 || rate == 3584 || rate == 4896; }

// Three pieces: flat up to tone 256, a steep fall up to 377, a shallow one beyond. Tone 300 gives
// -3.65 - 0.0832 * 44, about -7.31.
double Template(int t) {
  if (t <= kT1) return kC1;
  if (t <= kT2) return kC1 + kA1 * (t - kT1);
  return kC2 + kA2 * (t - kT2);
}

// Lowers the template by a loss that scales with tovaValue and grows with the tone. At tone 256
// the bracket is about 1.05, so a value of 10 turns -3.65 into about -14.15.
double ReceivedTemplate(double tovaValue, int t) {
  return Template(t) - tovaValue * (kK0 + kK1 * std::sqrt(static_cast<double>(t)) + kK2 * t);
}

void ReadSystemFields(const ResultRecord& r, Adsl2ResultArea& a) {
  a.Adsl2SystemCode = r[rec::kAdsl2SystemCode];
  // The byte is signed: 0xFE is -2. SetDsTxPsdModel has to cope with negative values.
  a.TovaValue = static_cast<int8_t>(r[kTovaValue]);
  a.LineCode = r[rec::kLineCode];
  a.MusLevel = common::ReadS16BE(r.data() + rec::kMusLevel);
  a.AdluTone = common::ReadS16BE(r.data() + rec::kAdluTone);
  a.BandWord = common::ReadU16BE(r.data() + rec::kBandWord);
}

// Clears the presence flags before reading. The S/N and bit blocks have no source in the record
// and stay absent until ComputeAdsl2Rates fills them.
void ReadCurves(const ResultRecord& r, Adsl2ResultArea& a) {
  for (uint32_t* present : {&a.Loss.Present, &a.NoiseRemote.Present, &a.NoiseCentral.Present, &a.SnrDown.Present,
                            &a.SnrUp.Present, &a.BitsDown.Present, &a.BitsUp.Present, &a.ReturnLossRemote.Present,
                            &a.ReturnLossCentral.Present, &a.ImpedanceRemote.Present, &a.ImpedanceCentral.Present,
                            &a.BalanceRemote.Present, &a.BalanceCentral.Present}) {
    *present = 0;
  }
  ReadRecordBlock(r, kLoss, ReadLossHundredths, a.Loss);
  ReadRecordBlock(r, kNoiseRemote, ReadHundredths, a.NoiseRemote);
  ReadRecordBlock(r, kNoiseCentral, ReadHundredths, a.NoiseCentral);
  const struct {
    size_t offset;
    WordConverter convert;
    CheckedCurveBlock<kAdsl2GridPoints, 6>& block;
  } grid[] = {
      {kReturnLossRemote, ReadLossHundredths, a.ReturnLossRemote},
      {kReturnLossCentral, ReadLossHundredths, a.ReturnLossCentral},
      {kImpedanceRemote, ReadTenths, a.ImpedanceRemote},
      {kImpedanceCentral, ReadTenths, a.ImpedanceCentral},
      {kBalanceRemote, ReadLossHundredths, a.BalanceRemote},
      {kBalanceCentral, ReadLossHundredths, a.BalanceCentral},
  };
  for (const auto& g : grid) {
    ReadRecordBlock(r, g.offset, g.convert, g.block);
  }
}

// What one direction of the bit loading works with.
struct Direction {
  uint16_t FirstIndex, Count;
  // Noise, Snr and Bits point at whole tone arrays of the area and are indexed by the tone index
  // itself, not relative to FirstIndex.
  const float* Noise;
  double NoiseMargin, CodingGain;
  uint16_t MaxBits;
  // A plain power of ten, not tenths: -8.8 is a noise floor of -88 dB.
  double FloorExponent;
  bool Downstream, Flat;
  float* Snr;
  float* Bits;
  float* WidebandNoise;
};

// The transmit level of tone index i in the non-flat case. Indices count from 0 and the PSD model
// from tone 1, hence the i + 1.
double DownstreamLevel(const Adsl2ResultArea& a, const DsTxPsdModel& model, int i) {
  const double s = a.DsToneLevel;
  switch (a.Adsl2SystemCode) {
    case kCodeWithPsd: return DsTxPsdLevel(model, i + 1);
    case 150:
    case 151:
      if (a.DsFirstIndex == 6) {
        if (i >= 21 && i <= 22) return -7.65;
        if (i >= 23 && i <= 30) return -15.65;
        // Climbs from -3.85 at index 31 to -0.725 at index 81, just below the constant -0.65 that
        // follows.
        if (i >= 31 && i <= 81) return (i - 31) * 0.0625 - 3.85;
        if (i >= 82) return -0.65;
        return s;
      }
      if (i >= 31 && i <= 62) return s + (i - 32) * 0.1;
      if (i >= 376) return -0.65;
      return s;
    case 146:
    case 148:
    case 153:
      // Falls by 10 dB over 120 indices: index 375 gives s - 10, and the next branch carries on
      // from there with s - 10.01.
      if (i >= 256 && i <= 375) return s - (i - 255) / 12.0;
      if (i >= 376) return s - ((i - 375) * 0.01 + 10);
      return s;
    default: return s;
  }
}

double UpstreamLevel(const Adsl2ResultArea& a) {
  switch (a.Adsl2SystemCode) {
    case kCodeWithPsd: return -1.65;
    case 151: return -0.05;
    case 150: return 3.45;
    case 148:
    case 149: {
      static constexpr struct {
        uint16_t lastTone;
        double level;
      } kLevels[] = {{32, -1.65}, {36, -2.15}, {40, -2.65}, {44, -3.06}, {48, -3.46},
                     {52, -3.66}, {56, -4.05}, {60, -4.35}, {64, -4.65}};
      // Matches the last tone exactly: 40 gives -2.65, while 41 is not in the table and falls back
      // to UsToneLevel.
      for (const auto& l : kLevels) {
        if (l.lastTone == a.UsLastTone) return l.level;
      }
      return a.UsToneLevel;
    }
    default: return a.UsToneLevel;
  }
}

// Loads the bits of one direction and returns their sum.
uint32_t LoadBits(const Adsl2ResultArea& a, const DsTxPsdModel& model, const Direction& d) {
  // Noise levels are in dB, so they are added as powers and the sum is turned back into dB.
  double noiseSum = 0;
  for (int k = 0; k < d.Count; ++k) noiseSum += std::pow(10.0, 0.1 * d.Noise[d.FirstIndex + k]);
  // An empty range has no noise to sum; its wideband noise stays 0.
  if (d.Count > 0) *d.WidebandNoise = static_cast<float>(10 * std::log10(noiseSum));
  // The S/N a tone must spend before it carries bits, as a power ratio. A margin of 6 and a coding
  // gain of 3 give 12.8 dB, a factor of about 19.
  const double gap = std::pow(10.0, 0.1 * (9.8 + d.NoiseMargin - d.CodingGain));
  const double floor = std::pow(10.0, d.FloorExponent);
  const double upLevel = UpstreamLevel(a);
  const bool keepLowTones = a.LineCode == 247 && InBitRateSet(a.DsBitRate);
  uint32_t sum = 0;
  for (int k = 0; k < d.Count; ++k) {
    const int i = d.FirstIndex + k;
    double s;
    if (d.Flat) {
      s = d.Downstream ? a.DsToneLevel : a.UsToneLevel;
    } else {
      s = d.Downstream ? DownstreamLevel(a, model, i) : upLevel;
    }
    const double r = s - a.Loss.Values[i];
    const double noise = d.Noise[i];
    // The floor is added as a power: a noise of -88 with a floor of -88 counts as about -85.
    const double withFloor = 10 * std::log10(std::pow(10.0, 0.1 * noise) + floor);
    // Bits are log2(1 + S/N / gap), rounded to the nearest integer by the added 0.5. An S/N of 40
    // dB over a gap of 12.8 dB gives log2(526), about 9.04, so 9 bits.
    const double exact = std::floor(std::log10(1 + std::pow(10.0, 0.1 * (r - withFloor)) / gap) / std::log10(2.0) + 0.5);
    // Held to the maximum before it becomes an integer, so that no level
    // however wild overflows it.
    uint32_t b = exact >= d.MaxBits || std::isnan(exact) ? d.MaxBits : static_cast<uint32_t>(std::max(exact, 0.0));
    // In the flat upstream case tones up to 39 are held to 2 bits, unless the line code and bit
    // rate exempt them. With UsFirstTone 33 this covers k from 0 to 6.
    if (d.Flat && !d.Downstream && b > 2 && a.UsFirstTone + k <= 39 && !keepLowTones) b = 2;
    // A tone carries at least 2 bits or none, so a single bit is dropped and does not enter the
    // sum.
    if (b < 2) b = 0;
    if (d.Downstream && !d.Flat && a.Adsl2SystemCode == kCodeWithPsd && r < kMinReceivedLevel) b = 0;
    d.Bits[i] = static_cast<float>(b);
    sum += b;
    // The stored S/N is taken against the measured noise without the floor, so it can look better
    // than the bits beside it suggest.
    d.Snr[i] = static_cast<float>(std::max(r - noise, 0.0));
  }
  return sum;
}

// Four times the bit sum, rounded to the nearest multiple of 32 with halves going up: 99 gives 396
// and then 384, 100 gives 400 and then 416.
uint32_t RoundedCapacity(uint32_t sum) { return (sum * 4 + 16) / 32 * 32; }

// Rounds down to a multiple of 32. For line codes 247 to 249 the first 60 bits do not count: a sum
// of 1000 gives 940 * 4.3125 = 4053 and then 4032. The test against 60 keeps the unsigned
// subtraction from wrapping.
uint32_t FlatDownstreamCapacity(uint8_t lineCode, uint32_t sum) {
  uint32_t value = sum;
  if (lineCode == 250) {
    value = static_cast<uint32_t>(sum * 4.3125);
  } else if (lineCode >= 247 && lineCode <= 249) {
    value = sum > 60 ? static_cast<uint32_t>((sum - 60) * 4.3125) : 0;
  }
  return value / 32 * 32;
}

// The first bound above the sum picks the rate, and past the fifth bound 80 splits the last two.
// With the bounds 30 to 70 a sum of 45 stops at 50 and takes rates[2].
uint32_t Steps(uint32_t sum, const uint32_t (&bounds)[5], const uint32_t (&rates)[7]) {
  for (int i = 0; i < 5; ++i) {
    if (sum < bounds[i]) return rates[i];
  }
  return sum <= 80 ? rates[5] : rates[6];
}

uint32_t FlatUpstreamCapacity(uint8_t lineCode, uint32_t dsBitRate, uint32_t sum) {
  switch (lineCode) {
    case 247: {
      static constexpr struct {
        uint32_t rate;
        double a, b;
      } kFits[] = {{448, 20, 1.35}, {608, 18.6, 1.35}, {1280, 15, 1.35},
                   {2560, 8, 1.35}, {3584, 7, 1.35},   {4896, 0, 1.22}};
      // A bit rate outside the table keeps these values, which leave the sum unchanged.
      double a = 0, b = 1.0;
      for (const auto& f : kFits) {
        if (f.rate == dsBitRate) a = f.a, b = f.b;
      }
      const double x = sum / b - a;
      // Rounds x * 4 to the nearest multiple of 32. At rate 2560 a sum of 100 gives x = 66.07,
      // then 8 steps, so 256.
      const double rounded = std::trunc(x * 4 * 0.03125 + 0.5);
      // A small sum can make x negative, and converting a negative double to unsigned is
      // undefined, so it becomes 0 first.
      return rounded < 0 ? 0 : static_cast<uint32_t>(rounded) * 32;
    }
    case 248: return Steps(sum, {30, 40, 50, 60, 70}, {0, 64, 96, 128, 160, 192, 224});
    case 249: return Steps(sum, {33, 43, 53, 63, 73}, {0, 64, 96, 128, 160, 192, 224});
    case 250: return Steps(sum, {30, 40, 50, 60, 70}, {0, 32, 64, 96, 128, 160, 192});
    default: return sum;
  }
}

}  // namespace

bool Adsl2ResultArea::PagePresent(int page) const {
  switch (page) {
    case 1: return LineHasTones == 1;
    case 2: return LineHasGrid == 1;
    case 3: return Dc.LineHasDc == 1;
    default: return false;
  }
}

// The cast yields null both for a slot that has no area yet and for an area of another result
// type.
Adsl2ResultArea* ActiveAdsl2Area() {
  AutoResultSlot* slot = ActiveAuto();
  return slot ? dynamic_cast<Adsl2ResultArea*>(slot->TypeArea.get()) : nullptr;
}

// The order matters: the axes need DsLastTone from the parameters, and the tone ranges are looked
// up on the finished kHz axes.
void UnpackAdsl2Record(const ResultRecord& record, bool fullToneRange, Adsl2ResultArea& a) {
  a.Page = 1;
  ReadToneSystemParams(record, fullToneRange, kAdsl2Tones, a);
  ReadSystemFields(record, a);
  ReadToneSystemLimits(record, a);
  BuildAdsl2Axes(a.DsLastTone, a.ToneAxis, a.ToneKHz, a.GridAxis, a.GridKHz);
  FindToneSystemRanges(a.ToneKHz, kAdsl2Tones, a.GridKHz, kAdsl2GridPoints, fullToneRange, a);
  ReadCurves(record, a);
}

DsTxPsdModel SetDsTxPsdModel(const Adsl2ResultArea& a) {
  DsTxPsdModel m{};
  m.TovaValue = a.TovaValue;
  const double ratio = 1 + m.TovaValue / 6.65;
  // A value of -7 or less makes the ratio negative, which has no logarithm. Minus infinity makes
  // DsTxPsdLevel fall back to kFloor.
  m.TovaGain = ratio > 0 ? 10 * std::log10(ratio) : -std::numeric_limits<double>::infinity();
  // Converts from per Hz to per tone so that it compares with the template: -50 becomes -13.65.
  m.MusThreshold = a.MusLevel + kPerToneToPerHz;
  m.RampEndTone = 0;
  m.StartTone = a.DsFirstTone;
  return m;
}

void FindMusTone(const Adsl2ResultArea& a, DsTxPsdModel& model) {
  // The search may run past the 512 tones of the area because it evaluates formulas and touches no
  // tone array. It stops at the first tone whose received level is down to the threshold.
  for (int t = a.DsFirstTone; t <= kMusSearchEnd; ++t) {
    if (ReceivedTemplate(model.TovaValue, t) <= model.MusThreshold) {
      model.RampEndTone = t;
      return;
    }
  }
  if (model.RampEndTone == 0) model.RampEndTone = kDefaultRampEnd;
}

// Where the received level is below the threshold the template applies unchanged. Elsewhere the
// higher of two levels is taken: the received level plus gain, at least kFloor, and the ramp. The
// result is capped at kC1.
double DsTxPsdLevel(const DsTxPsdModel& model, int t) {
  const double templ = Template(t);
  const double x = ReceivedTemplate(model.TovaValue, t);
  const double y = x + model.TovaGain < kFloor ? kFloor : x + model.TovaGain;
  double z = templ;
  if (t <= model.RampEndTone) {
    // The ramp rises 15 dB over the 40 tones before RampEndTone: 20 tones before it gives -51.15,
    // at it -43.65.
    const double w = kRampTop + (kRampTop - kFloor) * (t - model.RampEndTone) / kRampLength;
    z = w > kFloor ? w : kFloor;
  }
  const double level = x < model.MusThreshold ? templ : (z > y ? z : y);
  return level > kC1 ? kC1 : level;
}

void BuildDsTxPsd(Adsl2ResultArea& a) {
  DsTxPsdModel model = SetDsTxPsdModel(a);
  FindMusTone(a, model);
  // Starts at tone 1 or later because the array index is t - 1. Entries below the first downstream
  // tone are left untouched.
  for (int t = std::max<int>(a.DsFirstTone, 1); t <= kAdsl2Tones; ++t) {
    a.DsTxPsd[t - 1] = static_cast<float>(DsTxPsdLevel(model, t) - kPerToneToPerHz);
  }
}

// Loads both directions, then turns the bit sums into capacities. LoadBits takes the area as const
// but writes its results into the same area through the pointers in Direction. Downstream is
// limited by the noise at the remote end, upstream by that at the central end.
void ComputeAdsl2Rates(Adsl2ResultArea& a) {
  DsTxPsdModel model = SetDsTxPsdModel(a);
  FindMusTone(a, model);
  const bool flat = a.Adsl2SystemCode == kCodeFlat;
  const bool lowFloor = a.Adsl2SystemCode == kCodeLowFloor;
  const Direction down{a.DsFirstIndex, a.DsToneCount, a.NoiseRemote.Values, a.DsNoiseMargin, a.DsCodingGain,
                       a.DsMaxBitload, flat ? -9.1 : (lowFloor ? -10.4 : -8.8), true, flat, a.SnrDown.Values,
                       a.BitsDown.Values, &a.DsWidebandNoise};
  const double flatUpFloor = a.LineCode == 247 && InBitRateSet(a.DsBitRate) ? -7.6 : -7.3;
  const Direction up{a.UsFirstIndex, a.UsToneCount, a.NoiseCentral.Values, a.UsNoiseMargin, a.UsCodingGain,
                     a.UsMaxBitload, flat ? flatUpFloor : (lowFloor ? -7.4 : -7.1), false, flat, a.SnrUp.Values,
                     a.BitsUp.Values, &a.UsWidebandNoise};
  const uint32_t downSum = LoadBits(a, model, down);
  const uint32_t upSum = LoadBits(a, model, up);
  if (flat) {
    a.DsCapacity = FlatDownstreamCapacity(a.LineCode, downSum);
    a.UsCapacity = FlatUpstreamCapacity(a.LineCode, a.DsBitRate, upSum);
  } else {
    a.DsCapacity = RoundedCapacity(downSum);
    a.UsCapacity = RoundedCapacity(upSum);
  }
  a.SnrDown.Present = a.SnrUp.Present = a.BitsDown.Present = a.BitsUp.Present = 1;
}

// Both ends share one limit curve, so a quantity counts as present when either end has it.
void BuildAdsl2LimitCurves(Adsl2ResultArea& a) {
  BuildToneSystemLimitCurves(a, a.Loss.Present == 1, a.ReturnLossRemote.Present == 1 || a.ReturnLossCentral.Present == 1,
                             a.BalanceRemote.Present == 1 || a.BalanceCentral.Present == 1,
                             a.ImpedanceRemote.Present == 1 || a.ImpedanceCentral.Present == 1);
}

// Needs the capacities and limit curves to be ready. A missing loss curve or a missing loss limit
// passes, and a loss equal to its limit passes too.
void EvaluateAdsl2Result(Adsl2ResultArea& a) {
  a.LossVerdict = 1;
  if (a.Loss.Present == 1) {
    for (int k = 0; k < kAdsl2Tones; ++k) {
      const bool fails = a.LossMax.Present == 1 && a.Loss.Values[k] > a.LossLimit[k];
      a.LossFailFlags[k] = fails ? 1 : 0;
      if (fails) a.LossVerdict = 0;
    }
  }
  CheckGridCurve(a.ReturnLossCentral, a, a.ReturnLossLimit, a.ReturnLossMin.Present == 1, nullptr, false);
  CheckGridCurve(a.ReturnLossRemote, a, a.ReturnLossLimit, a.ReturnLossMin.Present == 1, nullptr, false);
  CheckGridCurve(a.BalanceCentral, a, a.BalanceLimit, a.BalanceMin.Present == 1, nullptr, false);
  CheckGridCurve(a.BalanceRemote, a, a.BalanceLimit, a.BalanceMin.Present == 1, nullptr, false);
  for (auto* block : {&a.ImpedanceCentral, &a.ImpedanceRemote}) {
    CheckGridCurve(*block, a, a.ImpedanceMinCurve, a.ImpedanceMin.Present == 1, a.ImpedanceMaxCurve,
              a.ImpedanceMax.Present == 1);
  }
  a.DsRateVerdict = a.DsCapacity >= a.DsBitRate;
  a.UsRateVerdict = a.UsCapacity >= a.UsBitRate;
  a.Dc.DcVerdict = 1;
  // These are bitwise ANDs, so each verdict must be exactly 0 or 1.
  a.LineVerdict = a.LossVerdict & a.ReturnLossCentral.Verdict & a.ReturnLossRemote.Verdict &
                  a.BalanceCentral.Verdict & a.BalanceRemote.Verdict & a.ImpedanceCentral.Verdict &
                  a.ImpedanceRemote.Verdict & a.DsRateVerdict & a.UsRateVerdict & a.Dc.DcVerdict;
  a.Verdict = a.LineVerdict;
}

void PrepareAdsl2Result(bool fullToneRange) {
  AutoResultSlot* slot = ActiveAuto();
  if (!slot) return;
  auto area = std::make_unique<Adsl2ResultArea>();
  Adsl2ResultArea& a = *area;
  UnpackAdsl2Record(slot->Record, fullToneRange, a);
  BuildDsTxPsd(a);
  ComputeAdsl2Rates(a);
  // Must follow ComputeAdsl2Rates, which sets four of these flags, so a decoded record has its
  // tone page even without measured tone curves.
  a.LineHasTones = a.Loss.Present | a.NoiseRemote.Present | a.NoiseCentral.Present | a.SnrDown.Present |
                   a.SnrUp.Present | a.BitsDown.Present | a.BitsUp.Present;
  a.LineHasGrid = a.ReturnLossRemote.Present | a.ReturnLossCentral.Present | a.ImpedanceRemote.Present |
                  a.ImpedanceCentral.Present | a.BalanceRemote.Present | a.BalanceCentral.Present;
  a.Dc = Adsl2DcBlock{};
  BuildAdsl2LimitCurves(a);
  EvaluateAdsl2Result(a);
  FormatAdsl2Texts(a);
  // The slot keeps its former area until here. Callers must fetch the area again afterwards, since
  // it is a different object.
  slot->TypeArea = std::move(area);
}

// Compares the version characters from left to right and skips v[1], the separator: "5.39" is
// decided by the 3 and gives 1, "5.45" and "6.00" give 2.
int Adsl2VersionLevel() {
  const Adsl2ResultArea* a = ActiveAdsl2Area();
  if (!a || a->TovaValue == 0) return 0;
  const uint8_t* v = CurrentRecord.data() + rec::kSoftwareVersion;
  const uint8_t d1 = v[0], d2 = v[2], d3 = v[3];
  if (d1 < '5') return 1;
  if (d1 == '5' && d2 < '4') return 1;
  if (d1 == '5' && d2 == '4' && d3 < '5') return 1;
  return 2;
}

}  // namespace transfer
