/*
 * Predicts the rates a measured line can carry, judges them against the required rates in the
 * record and draws the outcome. The ADSL predictors hand WalkTones a level rule and a bit rule and
 * turn the bit total into kbps, while PredictDslBitrate sums its curves over the band and applies
 * a capacity formula. Input comes from the shared Auto images, in hundredths of a dB, and results
 * stay in the globals. JudgeLine runs the predictors and clears verdict flags, then
 * EvaluateAutoTest draws from those flags. EvaluationDone has to be zero for a new record to be
 * judged.
 */
#include "firmware/xdsl/bitrate_prediction.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "common/byte_order.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_screen_helpers.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/auto_test_program.h"
#include "firmware/xdsl/measurement_engine.h"
#include "firmware/xdsl/transmit_mask.h"

namespace firmware {

std::int16_t PredictedRateDown[2];
std::int16_t PredictedRateUp[2];
std::int16_t TotalBitsDown = 0;
std::int16_t TotalBitsUp = 0;
// A tone outside the range, or without a measured loss or noise, holds kNoValue here and 0 in the
// bit array.
std::int16_t ToneSnrDown[2][511];
std::int16_t ToneBitsDown[2][511];
std::int16_t ToneSnrUp[2][128];
std::int16_t ToneBitsUp[2][128];
// Shared by both lines and both directions. A walk writes only its own tone range, so an upstream
// run after a downstream one replaces the levels of the tones they have in common.
float ToneTxPsd[512];
float DslNoiseLevel[2][2];
float DslSignalLevel[2][2];
float DslPredictedRate[2][2];
// While this is set, EvaluateAutoTest redraws from the stored verdict flags and predicts nothing.
std::uint8_t EvaluationDone = 0;
float NoiseFloorSetting = 0.0f;

namespace {

// SystemParamBlock fields, ADSL form.
constexpr std::size_t kFirstToneDown = 8, kFirstToneUp = 10, kLastToneDown = 12, kLastToneUp = 14;
constexpr std::size_t kTxLevelDown = 16, kTxLevelUp = 18, kRateDown = 20, kRateUp = 22;
constexpr std::size_t kMarginDown = 24, kMarginUp = 26, kMaxBitsDown = 28, kMaxBitsUp = 30;
// Offsets count bytes from kSystemParams. The fields of this form are 16-bit words, except the
// line standard, which is read as one byte.
constexpr std::size_t kGainDown = 32, kGainUp = 34, kLineStandard = 42;
// One-pair form.
constexpr std::size_t kRequiredRate = 8, kLowest = 10, kHighest = 12, kSystemLevel = 14, kCodingGain = 16,
                      kNoiseMargin = 18, kAddedNoise = 24, kMaxBitsPerHz = 26;

std::int32_t Param(std::size_t offset) {
  return common::ReadS16LE(AutoParamsImage + auto_params::kSystemParams + offset);
}
// Unsigned reading for the band limits and the required rate of the one-pair form, so that values
// above 32767 do not turn negative.
std::int32_t ParamU(std::size_t offset) {
  return common::ReadU16LE(AutoParamsImage + auto_params::kSystemParams + offset);
}
std::uint8_t LineStandard() { return AutoParamsImage[auto_params::kSystemParams + kLineStandard]; }
// The cast matters: the rule codes tested below are negative, and a stored byte of 247 has to read
// as -9.
std::int8_t RateRule() { return static_cast<std::int8_t>(AutoLimitsImage[cable_limits::kRuleCode]); }
std::int32_t BodyWord(std::size_t offset) { return common::ReadS16LE(AutoBodyImage + offset); }
std::uint8_t Kind() { return AutoEntryImage[auto_entry::kKind]; }

// Converts hundredths of a dB to a power ratio: 1000 (10 dB) gives 10 and -3000 gives 0.001.
// Powers can be added, decibel values cannot, so noise sources are summed in this form.
double Power(double hundredths) { return std::pow(10.0, hundredths / 1000.0); }

// The SNR gap: 9.8 dB plus the noise margin minus the coding gain.
double Gap(std::size_t margin, std::size_t gain) { return Power(Param(margin) + 980 - Param(gain)); }

// Cuts the fraction, applies the ceiling and turns a load of 1 bit, or a negative one, into 0.
// With a ceiling of 15, 1.9 gives 0, 2.7 gives 2 and 18 gives 15.
int ClipBits(double bits, std::int32_t maxBits) {
  int b = static_cast<int>(bits);
  b = std::min<int>(b, maxBits);
  return b < 2 ? 0 : b;
}
// Rounds to the nearest whole bit. A ratio snr / gap of 5 gives log2(6) = 2.58, which becomes 3
// bits; both arguments are linear, not dB.
int RoundedBits(double snr, double gap, std::int32_t maxBits) {
  return ClipBits(std::floor(std::log2(1.0 + snr / gap) + 0.5), maxBits);
}

// Clamping first keeps an extreme value at the end of the range; converting it directly would not
// give a meaningful 16-bit number.
std::int16_t S16(double v) { return static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0)); }
// Counts 4 kbps per bit and rounds to the nearest multiple of 32, a tie going up: 99 bits are 396
// and give 384, while 100 bits are 400 and give 416.
std::int16_t NearestRate(std::int32_t totalBits) { return static_cast<std::int16_t>((totalBits * 4 + 16) / 32 * 32); }

// The tone range of a direction as the curve range clamps it: the first
// tone at least 1, the last at most the direction's tone count.
struct ToneRange {
  int first;  // index of the first tone
  int end;    // one past the last index
};
// Converts tone numbers, which start at 1, to a half-open index range. Tones 33 to 255 become
// indexes 32 to 254 with end 255. A last tone below the first leaves a range that the walk skips
// entirely.
ToneRange Tones(std::size_t first, std::size_t last, int count) {
  return {std::max<int>(Param(first), 1) - 1, std::min<int>(Param(last), count)};
}

bool Missing(std::int32_t v) { return v == kNoValue; }

std::int32_t LossAt(std::int16_t line, int k) { return BodyWord(14 + 1024 * static_cast<std::size_t>(line) + 2 * static_cast<std::size_t>(k)); }
std::int32_t RemoteNoiseAt(std::int16_t line, int k) {
  return BodyWord(1038 + 1024 * static_cast<std::size_t>(line) + 2 * static_cast<std::size_t>(k));
}
std::int32_t CentralNoiseAt(std::int16_t line, int k) {
  return BodyWord(2062 + 1024 * static_cast<std::size_t>(line) + 2 * static_cast<std::size_t>(k));
}

// Gives the downstream transmit level at index k in hundredths of a dB. Code 141 reads the mask,
// so PredictAdslDown has to prepare it before the walk; other codes start from the record's level
// and may reshape parts of the band.
double ShapedDownLevel(std::uint8_t code, int k) {
  double t = code == 141 ? TransmitMaskAt(k + 1) * 100.0 : Param(kTxLevelDown);
  if (code == 150 || code == 151) {
    // The first tone selects one of two shapes. With 6, indexes below 21 keep the record's level,
    // and the slope from index 31 climbs from -385 to -72.5 at index 81, just under the flat -65
    // that follows.
    if (Param(kFirstToneDown) == 6) {
      if (k >= 21 && k <= 22) t = -765;
      else if (k >= 23 && k <= 30) t = -1565;
      else if (k >= 31 && k <= 81) t = 6.25 * (k - 31) - 385;
      else if (k >= 82) t = -65;
    } else {
      // A ramp of 0.1 dB per tone around the record's level: 0.1 dB below it at index 31, equal at
      // 32 and 3 dB above it at 62.
      if (k >= 31 && k <= 62) t = Param(kTxLevelDown) + 10.0 * (k - 32);
      else if (k >= 376) t = -65;
    }
  }
  if (code == 146 || code == 148 || code == 153) {
    // The reduction grows from about 0.08 dB at index 256 to 10 dB at 375. The second branch
    // continues it without a jump: 376 + 625 is 1001, or 10.01 dB.
    if (k >= 256 && k <= 375) t -= 8.3333 * (k - 255);
    else if (k >= 376) t -= k + 625;
  }
  return t;
}

// Gives one level for all upstream tones. Some codes override the record's level with a constant,
// and 148 and 149 take it from the last upstream tone.
std::int32_t UpLevel(std::uint8_t code) {
  switch (code) {
    case 141: return -165;
    case 151: return -5;
    case 150: return 345;
    case 148: case 149: {
      static constexpr std::int32_t kByLastTone[][2] = {{32, -165}, {36, -215}, {40, -265}, {44, -306}, {48, -346},
                                                       {52, -366}, {56, -405}, {60, -435}, {64, -465}};
      // Only an exact match counts: a last tone of 40 gives -265, while 41 is not in the table and
      // falls back to the record's level.
      for (const auto& row : kByLastTone)
        if (row[0] == Param(kLastToneUp)) return row[1];
      return Param(kTxLevelUp);
    }
    default: return Param(kTxLevelUp);
  }
}

// WalkTones skips unmeasured tones without writing to them, so this has to run before each walk or
// values of the previous prediction would remain.
void ResetToneLine(std::int16_t* snr, std::int16_t* bits, int count) {
  std::fill(snr, snr + count, kNoValue);
  std::fill(bits, bits + count, 0);
}

// One direction of one line, tone by tone: each tone's transmit level into
// ToneTxPsd, and for a measured tone its SNR and the bits bitsOf gives it
// from the level after the loss and the noise. A tone that was not measured
// carries no bits. Returns the total.
template <typename Level, typename Bits>
std::int32_t WalkTones(ToneRange range, std::int16_t line, bool down, std::int16_t* snr, std::int16_t* bits,
                       Level level, Bits bitsOf) {
  std::int32_t sum = 0;
  for (int k = range.first; k < range.end; ++k) {
    // The answer is not used, so a waiting key does not cut the walk short.
    KeyPending();
    const double t = level(k);
    // Stored before the check for missing values, so the level is available for unmeasured tones
    // in the range too.
    ToneTxPsd[k] = static_cast<float>(t);
    // Downstream is received at the remote end and upstream at the central end, so the direction
    // decides which noise curve counts. The loss is the same for both.
    const std::int32_t loss = LossAt(line, k), noise = down ? RemoteNoiseAt(line, k) : CentralNoiseAt(line, k);
    if (Missing(loss) || Missing(noise)) continue;
    // The stored SNR uses the measured noise alone. Any noise floor is added inside bitsOf, so the
    // bits can be lower than this figure suggests.
    snr[k] = S16(t - loss - noise);
    const int b = bitsOf(k, t - loss, noise);
    bits[k] = static_cast<std::int16_t>(b);
    sum += b;
  }
  return sum;
}

}  // namespace

void InitBitratePrediction() {
  std::fill(std::begin(PredictedRateDown), std::end(PredictedRateDown), 0);
  std::fill(std::begin(PredictedRateUp), std::end(PredictedRateUp), 0);
  TotalBitsDown = TotalBitsUp = 0;
  for (int l = 0; l < 2; ++l) {
    ResetToneLine(ToneSnrDown[l], ToneBitsDown[l], 511);
    ResetToneLine(ToneSnrUp[l], ToneBitsUp[l], 128);
  }
  std::fill(std::begin(ToneTxPsd), std::end(ToneTxPsd), 0.0f);
  // -200 dB stands for no level; the rate table gets the same mark until a prediction fills it.
  for (auto* table : {&DslNoiseLevel, &DslSignalLevel, &DslPredictedRate})
    for (auto& row : *table) std::fill(std::begin(row), std::end(row), -200.0f);
  EvaluationDone = 0;
  NoiseFloorSetting = 0.0f;
}

void PredictAdslDown(std::int16_t line) {
  if (line < 0 || line > 1) return;
  const std::uint8_t code = LineStandard();
  if (code == 147) {
    PredictAdslDownAlt(line);
    return;
  }
  // ShapedDownLevel reads the mask for every tone of this code, so it has to be ready before
  // WalkTones starts.
  if (code == 141) PrepareTransmitMask(0);
  const double gap = Gap(kMarginDown, kGainDown);
  // The setting is in dB, hence the factor 0.1 in the exponent. Without one the floor is -104 dB
  // for code 146 and -88 dB for the others.
  const double floor = NoiseFloorSetting != 0.0f ? std::pow(10.0, 0.1 * NoiseFloorSetting)
                                                 : std::pow(10.0, code == 146 ? -10.4 : -8.8);
  ResetToneLine(ToneSnrDown[line], ToneBitsDown[line], 511);
  PredictedRateDown[line] = 0;
  const std::int32_t sum = WalkTones(
      Tones(kFirstToneDown, kLastToneDown, 511), line, true, ToneSnrDown[line], ToneBitsDown[line],
      [&](int k) { return ShapedDownLevel(code, k); },
      [&](int, double r, std::int32_t noise) {
        // The floor is added to the noise as a power. Measured noise of -88 dB on a floor of -88
        // dB gives about -85 dB, which costs the tone 3 dB. Code 141 also drops tones received
        // below -78.6 dB, however quiet the line.
        const double snr = Power(r - 1000.0 * std::log10(Power(noise) + floor));
        return code == 141 && r < -7860 ? 0 : RoundedBits(snr, gap, Param(kMaxBitsDown));
      });
  TotalBitsDown = static_cast<std::int16_t>(sum);
  PredictedRateDown[line] = NearestRate(sum);
}

// Works like PredictAdslDown but with one level for all tones, the central noise curve and higher
// built-in floors, -74 dB for code 146 and -71 dB otherwise.
void PredictAdslUp(std::int16_t line) {
  if (line < 0 || line > 1) return;
  const std::uint8_t code = LineStandard();
  if (code == 147) {
    PredictAdslUpAlt(line);
    return;
  }
  const double gap = Gap(kMarginUp, kGainUp);
  const double floor = NoiseFloorSetting != 0.0f ? std::pow(10.0, 0.1 * NoiseFloorSetting)
                                                 : std::pow(10.0, code == 146 ? -7.4 : -7.1);
  const std::int32_t t = UpLevel(code);
  ResetToneLine(ToneSnrUp[line], ToneBitsUp[line], 128);
  PredictedRateUp[line] = 0;
  const std::int32_t sum = WalkTones(
      Tones(kFirstToneUp, kLastToneUp, 128), line, false, ToneSnrUp[line], ToneBitsUp[line], [&](int) { return t; },
      [&](int, double r, std::int32_t noise) {
        // The noise is cut to whole hundredths of a dB before the subtraction. For negative values
        // this moves toward zero, so the noise counts up to 0.01 dB higher, which can decide a
        // tone on a rounding edge.
        const auto n = static_cast<std::int32_t>(1000.0 * std::log10(Power(noise) + floor));
        return RoundedBits(Power(r - n), gap, Param(kMaxBitsUp));
      });
  TotalBitsUp = static_cast<std::int16_t>(sum);
  PredictedRateUp[line] = NearestRate(sum);
}

// PredictAdslDown comes here for line standard 147. The rule code selects the arithmetic: -9 to -6
// add a fixed floor and round the bits, other codes use the measured noise alone and cut the
// fraction. NoiseFloorSetting has no effect on this path.
void PredictAdslDownAlt(std::int16_t line) {
  if (line < 0 || line > 1) return;
  const double gap = Gap(kMarginDown, kGainDown);
  const std::int8_t sub = RateRule();
  const bool subCode = sub >= -9 && sub <= -6;
  const std::int32_t t = Param(kTxLevelDown);
  ResetToneLine(ToneSnrDown[line], ToneBitsDown[line], 511);
  const std::int32_t sum = WalkTones(
      Tones(kFirstToneDown, kLastToneDown, 511), line, true, ToneSnrDown[line], ToneBitsDown[line],
      [&](int) { return t; },
      [&](int, double r, std::int32_t noise) {
        const double n = subCode ? 1000.0 * std::log10(Power(noise) + std::pow(10.0, -9.1)) : noise;
        const double raw = std::log2(1.0 + Power(r - n) / gap);
        return ClipBits(subCode ? std::floor(raw + 0.5) : std::floor(raw), Param(kMaxBitsDown));
      });
  TotalBitsDown = static_cast<std::int16_t>(sum);
  std::int32_t rate;
  // Rules -7 to -9 set 60 bits aside before converting at 4.3125 kbps per bit, and the result is
  // cut to a multiple of 32. A total of 1000 gives 940 * 4.3125 = 4053.75 and so 4032; rule -6
  // gives 4288 and the remaining rules 4000. The early zero keeps small totals from going
  // negative.
  if (sub == -7 || sub == -8 || sub == -9)
    rate = sum <= 60 ? 0 : static_cast<std::int32_t>((sum - 60) * 4.3125 / 32) * 32;
  else if (sub == -6)
    rate = static_cast<std::int32_t>(sum * 4.3125 / 32) * 32;
  else
    rate = sum * 4 / 32 * 32;
  PredictedRateDown[line] = static_cast<std::int16_t>(rate);
}

namespace {

// These required downstream rates lower the noise floor of rule -9 upstream and lift its 2-bit
// limit on the low tones.
bool HighDownRate() {
  const std::int32_t r = Param(kRateDown);
  return r == 2560 || r == 3584 || r == 4896;
}

// Looks the rate up in steps. The rows run from the highest threshold down, so the first one
// reached wins: a total of 72 gives 160 for -6 and -7 but 192 for -8. Totals below the last row
// give 0.
std::int32_t UpRateBySubCode(std::int8_t sub, std::int32_t total) {
  // Rows: the lowest total of each step; columns -6, -7, -8.
  struct Step {
    std::int32_t from[3];
    std::int32_t rate[3];
  };
  static constexpr Step kSteps[] = {
      {{81, 81, 81}, {192, 224, 224}}, {{70, 73, 70}, {160, 192, 192}}, {{60, 63, 60}, {128, 160, 160}},
      {{50, 53, 50}, {96, 128, 128}},  {{40, 43, 40}, {64, 96, 96}},     {{30, 33, 30}, {32, 64, 64}},
  };
  // Maps -6, -7 and -8 to columns 0, 1 and 2. Another code would index outside the rows, so the
  // caller checks it first.
  const int column = -6 - sub;
  for (const Step& step : kSteps)
    if (total >= step.from[column]) return step.rate[column];
  return 0;
}

// Scales the total by a divisor and an offset chosen by the required downstream rate. For 2560, a
// total of 108 gives 108 / 1.35 - 8 = 72 bits, or 288 kbps.
std::int32_t UpRateMinus9(std::int32_t total) {
  struct Shift {
    std::int32_t rate;
    double s, d;
  };
  static constexpr Shift kShifts[] = {{448, 20.0, 1.35}, {608, 18.6, 1.35}, {1280, 15.0, 1.35},
                                      {2560, 8.0, 1.35}, {3584, 7.0, 1.35}, {4896, 0.0, 1.22}};
  // These defaults leave the total unchanged when the required rate is not in the table.
  double s = 0.0, d = 1.0;
  for (const Shift& shift : kShifts)
    if (shift.rate == Param(kRateDown)) s = shift.s, d = shift.d;
  const auto rate = static_cast<std::int32_t>((total / d - s) * 4 / 32 + 0.5) * 32;
  // A small total can fall below the offset, and the rate then stops at 0.
  return std::max(rate, 0);
}

}  // namespace

void PredictAdslUpAlt(std::int16_t line) {
  if (line < 0 || line > 1) return;
  const double gap = Gap(kMarginUp, kGainUp);
  const std::int8_t sub = RateRule();
  const bool subCode = sub >= -9 && sub <= -6;
  // For rule -9 with a high downstream rate the floor is 3 dB lower, at -76 instead of -73 dB.
  const double floor = std::pow(10.0, sub == -9 && HighDownRate() ? -7.6 : -7.3);
  const std::int32_t t = Param(kTxLevelUp);
  ResetToneLine(ToneSnrUp[line], ToneBitsUp[line], 128);
  const std::int32_t sum = WalkTones(
      Tones(kFirstToneUp, kLastToneUp, 128), line, false, ToneSnrUp[line], ToneBitsUp[line], [&](int) { return t; },
      [&](int k, double r, std::int32_t noise) {
        double n = 1000.0 * std::log10(Power(noise) + floor);
        if (subCode) n = static_cast<std::int32_t>(n);
        const double raw = std::log2(1.0 + Power(r - n) / gap);
        const int bits = ClipBits(subCode ? std::floor(raw + 0.5) : std::floor(raw), Param(kMaxBitsUp));
        // Under the rule codes, tones 1 to 39 carry at most 2 bits; rule -9 with a high downstream
        // rate is exempt. The limit applies after rounding, so it cannot turn a 0 into a load.
        return subCode && k + 1 < 40 && !(sub == -9 && HighDownRate()) ? std::min(bits, 2) : bits;
      });
  TotalBitsUp = static_cast<std::int16_t>(sum);
  std::int32_t rate;
  if (sub == -6 || sub == -7 || sub == -8)
    rate = UpRateBySubCode(sub, sum);
  else if (sub == -9)
    rate = UpRateMinus9(sum);
  else
    rate = sum * 4 / 32 * 32;
  PredictedRateUp[line] = static_cast<std::int16_t>(rate);
}

// Integrates noise and loss over the points inside the system's band, then derives the rate from
// the signal-to-noise ratio and the band's width. Invalid arguments or a point spacing of zero or
// less leave the previous results in place.
void PredictDslBitrate(std::int8_t line, std::int8_t direction) {
  if (line < 0 || line > 1 || direction < 0 || direction > 1) return;
  const bool voice = Kind() == 6;
  const std::int8_t rule = RateRule();
  const bool rateSteps = rule == -1 || rule == -2 || rule == -3;
  // Voice limits are used as stored and the others multiplied by 1000, which brings both to the
  // unit of the point spacing s.
  const std::int64_t scale = voice ? 1 : 1000;
  const std::int64_t lowest = ParamU(kLowest) * scale, highest = ParamU(kHighest) * scale;
  const std::int64_t s = static_cast<std::int64_t>(BodyWord(auto_body::kBandWord)) * 1000 / 50;
  if (s <= 0) return;
  // Widens the window to whole points: the upper limit is rounded up to a multiple of s and the
  // lower one down, but not below the first point. With limits 0 and 1000 and s = 20000, points 0
  // to 49 are used.
  const std::int64_t hi = std::min<std::int64_t>((highest + s - 1) / s * s, 2080000);
  std::int64_t lo = s >= lowest ? s : lowest / s * s;
  if (lo == 100) lo = 200;
  const int first = static_cast<int>(lo / s - 1);
  // The points of the curves end at index 54: the window never reads past.
  const int n = static_cast<int>(std::clamp<std::int64_t>(std::min<std::int64_t>((hi - lo) / s + 1, 51), 0,
                                                          std::max(55 - first, 0)));
  const int end = first + n;

  constexpr int kWeights = 52;
  double w[kWeights];
  const auto setWeight = [&](int i, double v) {
    if (i >= 0 && i < kWeights) w[i] = v;
  };
  // Only rule -1 reads these weights. It damps both edges of the window; the tail is written last
  // and wins where a short window makes the two overlap.
  for (int i = 0; i < kWeights; ++i) w[i] = i < end ? 1.0 : 0.0;
  if (rule == -1) {
    for (int i = 0; i < 4; ++i) w[i] = 0.1;
    for (int i = 4; i < 14; ++i) w[i] = 0.1 * (i - 4);
    // With end = 50 the weight falls from 1.0 at index 37 to 0.1 at 46. The offsets can leave the
    // array for a short or late window, which is why setWeight checks the index.
    for (int i = end - 13; i <= end - 4; ++i) setWeight(i, 1.0 - 0.1 * (i - (end - 13)));
    for (int i = end - 3; i <= end; ++i) setWeight(i, 0.1);
  }
  const auto weight = [&](int i) { return rule != -1 ? 1.0 : i < kWeights ? w[i] : 0.0; };

  const std::size_t noiseArea = 234 + 220 * static_cast<std::size_t>(line) + 110 * static_cast<std::size_t>(direction);
  const std::size_t lossArea = 14 + 110 * static_cast<std::size_t>(line);
  double noise = 0.0, signal = 0.0;
  for (int i = first; i < end; ++i) {
    const std::int32_t v = BodyWord(noiseArea + 2 * static_cast<std::size_t>(i));
    // The weights apply to the noise only. A missing point adds nothing to either sum.
    if (!Missing(v)) noise += Power(v) * weight(i);
    const std::int32_t loss = BodyWord(lossArea + 2 * static_cast<std::size_t>(i));
    if (!Missing(loss)) signal += std::pow(10.0, (-loss / 100.0 - 3.9) / 10.0);
  }
  // Adds a fixed noise power for these rules, so even a curve without measured noise gives them a
  // finite level.
  if (rule == -1) noise += std::pow(10.0, -4.95);
  if (rule == -2) noise += std::pow(10.0, -5.4);
  if (rule == -3) noise += std::pow(10.0, -5.35);
  const std::int32_t added = Param(kAddedNoise);
  if (!voice && added != 0 && added != kNoValue) noise += Power(added);
  // Written through a reference, so the noise level is already in the global table if the function
  // returns early below.
  float& noiseLevel = DslNoiseLevel[direction][line];
  noiseLevel = noise > 0.0 ? static_cast<float>(rule == -2   ? 6 * std::log10(noise) - 16.9
                                                : rule == -3 ? 6 * std::log10(noise) - 18.0
                                                             : 10 * std::log10(noise))
                           : -200.0f;
  // In this state only the noise level is refreshed; signal level and rate keep their earlier
  // values.
  if (DiscreteRunning) return;
  // Without a measured loss there is no signal and no rate.
  if (signal <= 0.0 || n <= 0) {
    DslSignalLevel[direction][line] = -200.0f;
    DslPredictedRate[direction][line] = 0.0f;
    return;
  }
  const double level = Param(kSystemLevel) / 100.0;
  // The 3.9 dB taken off each point is given back here, which leaves the system level plus the
  // mean of the received powers. With a loss of 20 dB at every point and a level of 13.5 dB the
  // result is -6.5 dB. Since n includes missing points, each of them lowers the mean.
  const double signalDb = 10 * std::log10(signal) + level - (10 * std::log10(n) - 3.9);
  DslSignalLevel[direction][line] = static_cast<float>(signalDb);
  const double gap = (Param(kNoiseMargin) + 980 - Param(kCodingGain)) / 100.0;
  double bits = std::log2(std::pow(10.0, (signalDb - noiseLevel) / 10.0) / std::pow(10.0, gap / 10.0) + 1.0);
  if (!voice) {
    const auto maxBits = static_cast<std::int8_t>(AutoParamsImage[auto_params::kSystemParams + kMaxBitsPerHz]);
    // A ceiling of zero or less in the record means 6 bits per hertz. Voice systems have no
    // ceiling.
    bits = std::min<double>(bits, maxBits <= 0 ? 6 : maxBits);
  }
  const std::int64_t width = voice ? (highest - lowest) / 10 : (highest - lowest) / 1000;
  double rate;
  if (voice)
    rate = std::floor(bits * static_cast<double>(width));
  else if (rateSteps) {
    // Rules -1 to -3 round down to a multiple of 64 and add 8, while the branch below rounds to
    // the nearest 8. A product of 1724 gives 1672 here and 1728 there.
    rate = std::floor(bits * static_cast<double>(width) / 64) * 64;
    if (rate != 0) rate += 8;
  } else {
    rate = std::floor(bits * static_cast<double>(width) / 8 + 0.5) * 8;
  }
  DslPredictedRate[direction][line] = static_cast<float>(rate);
}

bool WaitMsOrKey(std::uint32_t ms) {
  DelayMs(ms);
  return KeyPending();
}

void ShowEvaluationBusy() {
  DrawPlane = kPlane0;
  FillBox(113, 82, 200, CurrentFont.height, 0);
  SpinnerX = 120;
  SpinnerY = 82;
  WaitMsOrKey(300);
}

namespace {

std::uint8_t BothLines() { return AutoEntryImage[auto_entry::kLineFlag] == 2; }

// Only ever clears flags, so the caller sets them to 1 first. The rate flags are 3 and 4 for the
// ADSL kinds and 2 for the others; EvaluateCurveLimits then judges the curves.
void JudgeLine(std::int8_t line, std::uint8_t rows) {
  std::uint8_t* flags = VerdictFlags[line];
  switch (Kind()) {
    case 1: case 10:
      PredictAdslDown(line);
      PredictAdslUp(line);
      if (PredictedRateDown[line] < Param(kRateDown)) flags[3] = 0;
      if (PredictedRateUp[line] < Param(kRateUp)) flags[4] = 0;
      break;
    case 2: case 3: case 6:
      PredictDslBitrate(line, 0);
      PredictDslBitrate(line, 1);
      if (DslPredictedRate[0][line] < ParamU(kRequiredRate) || DslPredictedRate[1][line] < ParamU(kRequiredRate))
        flags[2] = 0;
      break;
    default: break;
  }
  EvaluateCurveLimits(line, rows);
}

// One cleared flag fails the line, and a list without rows passes.
bool LinePasses(int line, std::uint8_t rows) {
  for (int i = 0; i < rows && i < 10; ++i)
    if (!VerdictFlags[line][i]) return false;
  return true;
}

void DrawMark(std::int32_t x, std::int32_t y) {
  SetTextPosition(x, y);
  PutChar('*');
}

}  // namespace

void EvaluateAutoTest(std::int32_t, std::uint8_t rows) {
  rows = std::min<std::uint8_t>(rows, 10);
  ShowEvaluationBusy();
  const std::uint8_t kind = Kind();
  const bool both = BothLines();
  // Predicting and judging happen on the first call only; later calls redraw from the flags.
  if (!EvaluationDone) {
    for (auto& line : VerdictFlags) std::fill(line, line + rows, 1);
    // Two-pair records are judged pair by pair, whatever the line flag says.
    const int lines = kind == 3 || both ? 2 : 1;
    for (std::int8_t l = 0; l < lines; ++l) JudgeLine(l, rows);
  }
  // The spinner stands where the verdict is printed, so it is stopped before any drawing.
  StopBusySpinner();
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  for (int i = 0; i < rows; ++i) {
    const std::int32_t y = 104 + 12 * i;
    // For kind 3, rows from the seventh on put the marks of both lines at the same position.
    const bool late = kind == 3 && i >= 6;
    if (!VerdictFlags[0][i]) DrawMark(late ? 292 : 260, y);
    if (both && !VerdictFlags[1][i]) DrawMark(late ? 292 : 289, y);
  }
  SetTextPosition(107, 82);
  const bool pass1 = LinePasses(0, rows), pass2 = LinePasses(1, rows);
  // A two-pair system needs both pairs, so it gets one joint verdict; other records with two lines
  // show a verdict for each.
  if (kind == 3) {
    DrawTextId(pass1 && pass2 ? kTextPassVerdict : kTextFailVerdict);
  } else if (!both) {
    DrawTextId(pass1 ? kTextPassVerdict : kTextFailVerdict);
  } else {
    DrawTextId(pass1 ? kTextPassShortL1 : kTextFailShort);
    LcdPrintf(" / ");
    DrawTextId(pass2 ? kTextPassShortL2 : kTextFailShort);
  }
  if (DebugFlag) {
    ClearLine(2);
    SetTextPosition(0, 2);
    SelectLcdFont(kFontSmall);
    if (kind == 10)
      LcdPrintf("Sys: %d/%d   L1: Down_b=%d  Up_b=%d", RateRule(), LineStandard(), TotalBitsDown, TotalBitsUp);
    else if (kind == 2 || kind == 3)
      LcdPrintf("Sys: %d   L1: %d  L2: %d", RateRule(), 0, 0);
    SelectLcdFont(kFontNormal);
  }
  EvaluationDone = 1;
}

void ShowMarginTable(std::int32_t which) {
  const bool down = which == 20;
  const std::size_t marginField = down ? kMarginDown : kMarginUp;
  const std::int32_t required = Param(down ? kRateDown : kRateUp);
  // Kept so that the record can be restored after the loop; PredictAdslDown and PredictAdslUp read
  // the margin from the image.
  const std::int32_t own = Param(marginField);
  std::uint8_t* margin = AutoParamsImage + auto_params::kSystemParams + marginField;
  ClearThreePlanes();
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  const auto centred = [](std::int32_t x, std::int32_t y, TextId id) {
    SetTextPosition(x, y);
    DrawTextIdCentered(id);
  };
  centred(160, 10, down ? kTextBitrateDownTitle : kTextBitrateUpTitle);
  centred(120, 40, kTextMarginKey);
  centred(120, 52, kTextDbBracket);
  centred(210, 40, kTextBitrate);
  centred(210, 52, kTextKbpsBracket);
  bool escaped = false;
  for (int m = 0; m <= 10 && !escaped; ++m) {
    const std::int32_t y = 70 + 12 * m;
    SetTextPosition(110, y);
    LcdPrintf("%2d", m);
    // Frames the row of the record's own margin in whole dB: 650 marks row 6.
    if (m == own / 100) DrawFrame(105, 68 + 12 * m, 134, 13, 1);
    SpinnerX = 220;
    SpinnerY = static_cast<std::uint8_t>(y);
    common::WriteU16LE(margin, static_cast<std::uint16_t>(m * 100));
    down ? PredictAdslDown(0) : PredictAdslUp(0);
    WaitMsOrKey(600);
    StopBusySpinner();
    const std::int32_t rate = down ? PredictedRateDown[0] : PredictedRateUp[0];
    SetTextPosition(195, y);
    LcdPrintf("%5d", rate);
    if (rate < required) LcdPrintf("\x04*");
    if (KeyPending()) {
      CurrentKey = GetKey();
      // Start/stop is swallowed and the key after it decides whether the table goes on.
      if (CurrentKey == kKeyStartStop) CurrentKey = GetKey();
      escaped = CurrentKey == kKeyEsc || CurrentKey == kKeyPower;
    }
  }
  // Runs after an early exit as well; otherwise the record would keep the margin of the last row
  // tried.
  common::WriteU16LE(margin, static_cast<std::uint16_t>(own));
  if (!escaped) CurrentKey = GetKey();
}

}  // namespace firmware
