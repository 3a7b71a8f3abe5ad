/*
 * Turns a record of test type 13 or 14 into a TovaResultArea and stores it in the active slot.
 * PrepareTovaResult drives the work: UnpackTovaRecord reads the fields and curves and sets the
 * tone range, type 14 may then have its calculated loss recomputed from the model, and the texts
 * are formatted last. Tone numbers start at 1 and arrays at 0, so tone n sits at index n - 1.
 * Consumers later fetch the area with ActiveTovaArea and ask TovaListSpan which tones to list.
 */
#include "transfer/decode/tova_result.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/byte_order.h"
#include "transfer/decode/raw_values.h"
#include "transfer/store/result_slots.h"

namespace transfer {

namespace {

// Record offsets of the fields this type reads.
constexpr size_t kBodyWord = rec::kBandWord;
constexpr size_t kToneCount = 314;
constexpr size_t kLineImpedanceCode = 338;
constexpr size_t kFilterCode = 340;
// Each curve takes 512 words, or 1024 bytes, so the three follow one another without a gap: 900,
// 1924 and 2948.
constexpr size_t kCalculatedLoss = 900;
constexpr size_t kMeasuredLoss = 1924;
constexpr size_t kNoise = 2948;
constexpr size_t kReceivingEnd = 3974;
constexpr size_t kModelA = 3976, kModelB = 3980, kModelC = 3984;
constexpr size_t kMinSnr = 3988;
constexpr size_t kTxLevel = 3990;
constexpr size_t kTillMax = 3992;
constexpr size_t kTillSnr = 3994;
constexpr size_t kLimitTone = 3996;
constexpr size_t kLossBelow = 3998, kLossAt = 4000, kLossAbove = 4002;
constexpr size_t kTovaAtLimit = 4004;
constexpr size_t kTovaValue = 4008;
constexpr size_t kGauge = 4012;
constexpr size_t kFitFreqs = 4014;   // three words
constexpr size_t kFitLosses = 4020;  // three reals
constexpr size_t kFitA = 4032, kFitB = 4036, kFitC = 4040;
constexpr size_t kAutoTova = 4044;

uint16_t Word(const ResultRecord& r, size_t offset) { return ReadRawWord(r.data() + offset); }
float Real(const ResultRecord& r, size_t offset) { return common::ReadF32BE(r.data() + offset); }

// A curve is present when any of its words holds a value; only a present
// curve is converted.
template <int W>
void ReadCurve(const ResultRecord& r, size_t offset, double (*convert)(const uint8_t*),
               CurveBlock<kTovaTones, W>& c) {
  c.Present = 0;
  for (int i = 0; i < kTovaTones; ++i) {
    if (common::ReadS16BE(r.data() + offset + 2 * i) != NoValue) c.Present = 1;
  }
  // An absent curve leaves Values unwritten, so readers must test Present first.
  if (c.Present != 1) return;
  for (int i = 0; i < kTovaTones; ++i) c.Values[i] = static_cast<float>(convert(r.data() + offset + 2 * i));
}

// Evaluates A + B * sqrt(n) + C * n in double for tone number n, not for an array index. With 1, 2
// and 0.5, tone 400 gives 1 + 40 + 200 = 241.
double Model(const TovaResultArea& a, int n) {
  return static_cast<double>(a.ModelA.Value) + a.ModelB.Value * std::sqrt(static_cast<double>(n)) +
         static_cast<double>(a.ModelC.Value) * n;
}

void ReadType13(const ResultRecord& r, TovaResultArea& a) {
  // Read unsigned, so 1234 becomes 12.34 and a word above 32767 stays positive. The level below
  // needs the signed reader, as -350 has to become -3.50.
  a.MinSnr.Value = static_cast<float>(Word(r, kMinSnr) * 0.01);
  a.TxLevel.Value = static_cast<float>(ReadHundredths(r.data() + kTxLevel));
  a.TillMax.Value = Word(r, kTillMax);
  a.TillSnr.Value = Word(r, kTillSnr);
  a.LossBelowLimit.Value = static_cast<float>(ReadLossHundredths(r.data() + kLossBelow));
  a.LossAtLimit.Value = static_cast<float>(ReadLossHundredths(r.data() + kLossAt));
  a.LossAboveLimit.Value = static_cast<float>(ReadLossHundredths(r.data() + kLossAbove));
  a.TovaAtLimit.Value = Real(r, kTovaAtLimit);
  a.GaugeValue = static_cast<float>(Word(r, kGauge) * 0.01);
}

void ReadType14(const ResultRecord& r, TovaResultArea& a) {
  a.AutoTova.Value = Real(r, kAutoTova);
  // The range, step and maximum are constants of this type and do not come from the record.
  a.FreqMin.Value = kTova2FreqMin;
  a.FreqMax.Value = kTova2FreqMax;
  a.FreqStep.Value = kTova2FreqStep;
  a.OrigMax.Value = kTova2OrigMax;
  for (int i = 0; i < 3; ++i) {
    a.FitFreqs[i].Value = Word(r, kFitFreqs + 2 * static_cast<size_t>(i));
    a.FitLosses[i].Value = Real(r, kFitLosses + 4 * static_cast<size_t>(i));
  }
  a.FitA.Value = Real(r, kFitA);
  a.FitB.Value = Real(r, kFitB);
  a.FitC.Value = Real(r, kFitC);
}

void ComputeTovaBand(TovaResultArea& a) {
  if (a.TestType == static_cast<uint8_t>(AutoTestType::Tova2)) {
    const BandIndices band = TovaToneRange(kTova2FreqMin, kTova2FreqMax);
    a.TovaFirstTone = static_cast<uint16_t>(band.Start);
    a.TovaToneCount = static_cast<uint16_t>(band.Count);
    return;
  }
  const float* const curves[3] = {a.MeasuredLoss.Values, a.ExtrapolatedLoss.Values, a.TovaNoise.Values};
  const uint32_t present[3] = {a.MeasuredLoss.Present, a.ExtrapolatedLoss.Present, a.TovaNoise.Present};
  // The max turns a negative search result into index 0, so the unsigned field never receives a
  // negative number.
  const int first = std::max(0, FirstPresentTone(curves, present, kTovaTones));
  a.TovaFirstTone = static_cast<uint16_t>(first);
  // Cuts the record's count to the tones left after the first one: with a first index of 10 at
  // most 502 of the 512 remain.
  a.TovaToneCount = static_cast<uint16_t>(std::min<int>(a.ToneCount, kTovaTones - first));
}

}  // namespace

// Gives null without an active slot or when the slot holds an area of another type. The slot keeps
// ownership, so the pointer ends with the next area stored there.
TovaResultArea* ActiveTovaArea() {
  AutoResultSlot* slot = ActiveAuto();
  return slot ? dynamic_cast<TovaResultArea*>(slot->TypeArea.get()) : nullptr;
}

void UnpackTovaRecord(const ResultRecord& r, TovaResultArea& a) {
  // Set first because the branch below and ComputeTovaBand choose by it; a type other than Tova2
  // is read as type 13.
  a.TestType = r[rec::kKind];
  a.TovaBodyWord = common::ReadS16BE(r.data() + kBodyWord);
  a.LineImpedance = LineImpedanceFromCode(r.data() + kLineImpedanceCode);
  a.FilterIndex = FilterIndexFromCode(r.data() + kFilterCode);
  a.SystemCode = r[rec::kAdsl2SystemCode];
  a.ToneCount = Word(r, kToneCount);
  a.LineCode = r[rec::kLineCode];

  ReadCurve(r, kCalculatedLoss, ReadLossHundredths, a.ExtrapolatedLoss);
  ReadCurve(r, kMeasuredLoss, ReadLossHundredths, a.MeasuredLoss);
  ReadCurve(r, kNoise, ReadHundredths, a.TovaNoise);

  a.ReceivingEnd = Word(r, kReceivingEnd);
  a.TovaValue.Value = Real(r, kTovaValue);
  a.ModelA.Value = Real(r, kModelA);
  a.ModelB.Value = Real(r, kModelB);
  a.ModelC.Value = Real(r, kModelC);
  a.LimitTone.Value = Word(r, kLimitTone);
  if (a.TestType == static_cast<uint8_t>(AutoTestType::Tova2)) {
    ReadType14(r, a);
  } else {
    ReadType13(r, a);
  }
  a.AnyCurvePresent = a.ExtrapolatedLoss.Present | a.MeasuredLoss.Present | a.TovaNoise.Present;
  BuildTovaAxis(a.ToneNumbers, a.ToneFreqs);
  // Runs after the curves and the tone count are read, since the range for type 13 is derived from
  // them.
  ComputeTovaBand(a);
}

void RecomputeCalculatedLoss(TovaResultArea& a) {
  const int t = a.LimitTone.Value;
  // The range check comes before t - 1 is used as an index, so limit tones 0 and 513 leave the
  // curve untouched. Both curves must be present, as one supplies the anchor and the other is
  // rewritten.
  if (t < 1 || t > kTovaTones || a.MeasuredLoss.Present != 1 || a.ExtrapolatedLoss.Present != 1) return;
  if (a.TovaValue.Value == a.ExtrapolatedLoss.Values[t - 1]) return;
  const double atLimit = Model(a, t);
  // A zero model value would make the division below meaningless, and an infinite or NaN one would
  // spread into the curve.
  if (!std::isfinite(atLimit) || atLimit == 0) return;
  // Scales the model to pass through the measured loss at the limit tone. With 15.0 measured and a
  // model value of 185.64 at tone 300, k is about 0.0808 and tone 400 becomes 241 * k, about
  // 19.47.
  const double k = a.MeasuredLoss.Values[t - 1] / atLimit;
  const int last = std::min<int>(a.ToneCount, kTovaTones);
  // Starts at the limit tone itself, so tones below it keep their stored values; a tone count
  // smaller than t changes nothing.
  for (int n = t; n <= last; ++n) a.ExtrapolatedLoss.Values[n - 1] = static_cast<float>(Model(a, n) * k);
}

TovaSpan TovaListSpan(const TovaResultArea& a) {
  // Keeps kTovaTones - first from going negative, because std::clamp requires its upper bound not
  // to be below its lower one.
  const int first = std::min<int>(a.TovaFirstTone, kTovaTones);
  int count = a.TovaToneCount;
  // At access level 2 type 13 ignores its tone count and lists 511 tones, cut further if the first
  // index is above 1.
  if (a.TestType == static_cast<uint8_t>(AutoTestType::Tova) && a.AccessLevel == 2) count = kTovaTones - 1;
  return {first, std::clamp(count, 0, kTovaTones - first)};
}

void PrepareTovaResult() {
  AutoResultSlot* slot = ActiveAuto();
  if (!slot) return;
  auto area = std::make_unique<TovaResultArea>();
  UnpackTovaRecord(slot->Record, *area);
  // Has to come before the formatting, or the texts would show the stored curve instead of the
  // recomputed one.
  if (area->TestType == static_cast<uint8_t>(AutoTestType::Tova2)) RecomputeCalculatedLoss(*area);
  FormatTovaTexts(*area);
  // The area enters the slot only when complete; this frees the previous one and ends any pointer
  // to it.
  slot->TypeArea = std::move(area);
}

}  // namespace transfer
