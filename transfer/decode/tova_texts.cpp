// The texts of a Tova result: every value formatted once into the text
// field beside it, bounded by that field.
#include <string>

#include "common/bounded_text.h"
#include "common/lang_text.h"
#include "transfer/decode/curve_texts.h"
#include "transfer/decode/tova_result.h"

namespace transfer {

namespace {

using common::FormatText;

// GetLangText picks the text for the current language at each call, so these constants hold the
// choices rather than a finished string.
const common::MultiLangText kSystemText{"SYSTEM"};
const common::MultiLangText kTova{"Tova"};
const common::MultiLangText kDb{"dB", " ", "дБ"};

// sizeof here is that of the member array, so a huge real is cut at 15 characters plus the
// terminator.
void Put(TovaReal& r, const char* format) { FormatText(r.Text, sizeof r.Text, format, static_cast<double>(r.Value)); }
void Put(TovaWord& w) { FormatText(w.Text, sizeof w.Text, "%d", w.Value); }

// The measured loss at a tone number, or an empty text outside the tones
// or without a measured curve.
template <size_t N>
void PutMeasuredAt(char (&text)[N], const TovaResultArea& a, int tone) {
  // Cleared first, so the early return below leaves an empty text. Tones count from 1 and the
  // array from 0: tone 1 reads Values[0] and tone 512 reads Values[511].
  text[0] = '\0';
  if (tone < 1 || tone > kTovaTones || a.MeasuredLoss.Present != 1) return;
  FormatText(text, N, "%.2f", static_cast<double>(a.MeasuredLoss.Values[tone - 1]));
}

}  // namespace

// Reads numbers and writes only texts, so it has to run after the last change to the values, the
// recomputed type-14 curve included.
void FormatTovaTexts(TovaResultArea& a) {
  FormatText(a.LineImpedanceText, sizeof a.LineImpedanceText, "%u", static_cast<unsigned>(a.LineImpedance));
  common::CopyText(a.SystemText, common::GetLangText(kSystemText));
  for (int i = 0; i < kTovaTones; ++i) {
    FormatText(a.ToneNumberTexts[i], sizeof a.ToneNumberTexts[i], "%u", static_cast<unsigned>(a.ToneNumbers[i]));
    FormatText(a.ToneFreqTexts[i], sizeof a.ToneFreqTexts[i], "%.3f", static_cast<double>(a.ToneFreqs[i]));
  }
  FormatCurveTexts(a.ExtrapolatedLoss, 1);
  FormatCurveTexts(a.MeasuredLoss, 1);
  FormatCurveTexts(a.TovaNoise, 1);

  Put(a.TovaValue, "%.1f");
  for (TovaReal* r : {&a.ModelA, &a.ModelB, &a.ModelC}) Put(*r, "%.5f");
  Put(a.LimitTone);
  PutMeasuredAt(a.LossAtLimitText, a, a.LimitTone.Value);
  // Uses the text of TovaValue, so it must follow its Put above. A value of 12.34 gives "Tova:
  // 12.3 dB".
  const std::string result = std::string(common::GetLangText(kTova)) + ": " + a.TovaValue.Text + " " +
                             common::GetLangText(kDb);
  common::CopyText(a.ResultText, result.c_str());

  // The two types fill different fields. Type 14 returns here and leaves the type-13 texts below
  // untouched.
  if (a.TestType == static_cast<uint8_t>(AutoTestType::Tova2)) {
    for (TovaWord* w : {&a.FreqMin, &a.FreqMax, &a.FreqStep, &a.OrigMax}) Put(*w);
    Put(a.AutoTova, "%.1f");
    for (int i = 0; i < 3; ++i) {
      Put(a.FitFreqs[i]);
      Put(a.FitLosses[i], "%.2f");
    }
    for (TovaReal* r : {&a.FitA, &a.FitB, &a.FitC}) Put(*r, "%.5f");
    return;
  }
  Put(a.MinSnr, "%.2f");
  Put(a.TxLevel, "%.2f");
  Put(a.TillMax);
  Put(a.TillSnr);
  // TillSnr is used as a tone number, under the same range rule as LimitTone.
  PutMeasuredAt(a.LossAtSnrText, a, a.TillSnr.Value);
  for (TovaReal* r : {&a.LossBelowLimit, &a.LossAtLimit, &a.LossAboveLimit, &a.TovaAtLimit}) Put(*r, "%.2f");
  FormatText(a.GaugeText, sizeof a.GaugeText, "%.2f", static_cast<double>(a.GaugeValue));
}

}  // namespace transfer
