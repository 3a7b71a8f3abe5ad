// Tova loss-test results (automatic types 13 and 14): a measured loss curve
// over the tones 1..512, the loss the instrument extrapolated (13) or
// calculated (14) from its model A + B sqrt(n) + C n, the noise, and the
// estimated loss at 1 MHz with the parameters of the estimate. For type 14
// the decoder recomputes the calculated curve from the limit tone on, so
// that it follows the model and meets the measured loss at the limit.
#pragma once

#include <cstdint>

#include "transfer/decode/curve_block.h"
#include "transfer/decode/frequency_axes.h"
#include "transfer/record/auto_result_slot.h"

namespace transfer {

// The fixed tone range of a type-14 list and its graphs.
inline constexpr int16_t kTova2FreqMin = 22;
inline constexpr int16_t kTova2FreqMax = 242;
inline constexpr int16_t kTova2FreqStep = 10;
inline constexpr int16_t kTova2OrigMax = 90;

// A real of the record with its text; reals may hold anything, so their
// texts are cut at the field.
struct TovaReal {
  float Value;
  char Text[16];
};
struct TovaWord {
  int Value;
  char Text[8];
};

struct TovaResultArea : AutoTypeArea {
  uint8_t TestType;  // 13 or 14
  int16_t TovaBodyWord;
  uint16_t ToneCount;  // as the record gives it, up to 65535
  uint16_t LineImpedance;
  char LineImpedanceText[6];
  uint16_t FilterIndex;
  uint8_t SystemCode;
  uint8_t LineCode;
  char SystemText[16];

  // The listed tones: indices TovaFirstTone .. TovaFirstTone + TovaToneCount - 1.
  uint16_t TovaFirstTone;
  uint16_t TovaToneCount;
  uint16_t ToneNumbers[kTovaTones];
  char ToneNumberTexts[kTovaTones][4];
  float ToneFreqs[kTovaTones];
  char ToneFreqTexts[kTovaTones][9];
  CurveBlock<kTovaTones, 8> ExtrapolatedLoss;  // type 14: the calculated loss
  CurveBlock<kTovaTones, 8> MeasuredLoss;
  CurveBlock<kTovaTones, 7> TovaNoise;
  uint32_t AnyCurvePresent;

  uint16_t ReceivingEnd;  // not 0: received at the master end
  TovaReal TovaValue;     // the estimated loss in dB
  TovaReal ModelA, ModelB, ModelC;
  TovaWord LimitTone;     // "Till": where the extrapolation starts
  char LossAtLimitText[8];  // the measured loss at the limit tone
  char ResultText[48];

  // Type 13.
  TovaReal MinSnr, TxLevel;
  TovaWord TillMax, TillSnr;
  char LossAtSnrText[8];
  TovaReal LossBelowLimit, LossAtLimit, LossAboveLimit, TovaAtLimit;
  float GaugeValue;  // mm, 0 when none was entered
  char GaugeText[8];

  // Type 14.
  TovaWord FreqMin, FreqMax, FreqStep, OrigMax;
  TovaReal AutoTova;
  TovaWord FitFreqs[3];
  TovaReal FitLosses[3];
  TovaReal FitA, FitB, FitC;

  uint8_t AccessLevel;  // 0 summary only; 1 tables and graphs; 2 also the estimate over 511 tones
  uint32_t Verdict = 1;  // no limits: the type has no verdict
  uint32_t Page = 1;

  uint32_t& OverallVerdict() override { return Verdict; }
  uint32_t& ViewPage() override { return Page; }
  int PageCount() const override { return 1; }
  bool PagePresent(int page) const override { return page == 1; }
  AutoGraphExtras GraphExtras() const override {
    return {TovaFirstTone, static_cast<uint16_t>(LimitTone.Value), LimitTone.Text, 0};
  }
};

// The area of the active slot when it is a Tova one, else null.
TovaResultArea* ActiveTovaArea();

// Decodes the active slot's record into a fresh area of the slot and
// formats its texts. Opening the window follows it.
void PrepareTovaResult();

// The steps, on the area of the slot being decoded.
void UnpackTovaRecord(const ResultRecord& record, TovaResultArea& a);
// Type 14: the calculated loss from the limit tone t to the tone count
// follows the model scaled to the measured loss at t, when the stored Tova
// value differs from the calculated loss at t. Kept as stored unless t lies
// within the tones, both loss curves are present and the model at t is a
// finite value other than 0.
void RecomputeCalculatedLoss(TovaResultArea& a);
void FormatTovaTexts(TovaResultArea& a);

// The tone indices the list and the graphs cover: the result's tones, or
// for type 13 at access level 2 511 tones from the first one; never past
// the 512 tones.
struct TovaSpan {
  int First;
  int Count;
};
TovaSpan TovaListSpan(const TovaResultArea& a);

}  // namespace transfer
