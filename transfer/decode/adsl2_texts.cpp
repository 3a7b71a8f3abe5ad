#include "transfer/decode/adsl2_texts.h"

#include <algorithm>

#include "common/bounded_text.h"
#include "common/lang_text.h"
#include "transfer/decode/breakpoint_steps.h"

namespace transfer {

namespace {

using common::FormatText;

const common::MultiLangText kSystemText{"SYSTEM"};

template <size_t N>
void Put(char (&dst)[N], const char* format, double value) {
  FormatText(dst, N, format, value);
}
template <size_t N>
void PutUnsigned(char (&dst)[N], unsigned value) {
  FormatText(dst, N, "%u", value);
}
template <size_t N>
void PutSigned(char (&dst)[N], int value) {
  FormatText(dst, N, "%d", value);
}

template <int N, int W>
void FormatCurve(CurveBlock<N, W>& c, const char* format, bool always = false) {
  if (c.Present != 1 && !always) return;
  for (int i = 0; i < N; ++i) Put(c.Texts[i], format, c.Values[i]);
}
template <int N, int W>
void FormatCurve(CheckedCurveBlock<N, W>& c, const char* format) {
  if (c.Present != 1) return;
  for (int i = 0; i < N; ++i) Put(c.Texts[i], format, c.Values[i]);
}

}  // namespace

void FormatAdsl2Texts(Adsl2ResultArea& a) {
  PutUnsigned(a.DsFirstToneText, a.DsFirstTone);
  PutUnsigned(a.UsFirstToneText, a.UsFirstTone);
  PutUnsigned(a.DsLastToneText, a.DsLastTone);
  PutUnsigned(a.UsLastToneText, a.UsLastTone);
  Put(a.DsFirstKHzText, "%.1f", a.DsFirstKHz);
  Put(a.UsFirstKHzText, "%.1f", a.UsFirstKHz);
  Put(a.DsLastKHzText, "%.1f", a.DsLastKHz);
  Put(a.UsLastKHzText, "%.1f", a.UsLastKHz);
  PutUnsigned(a.DsBitRateText, a.DsBitRate);
  PutUnsigned(a.UsBitRateText, a.UsBitRate);
  PutUnsigned(a.DsMaxBitloadText, a.DsMaxBitload);
  PutUnsigned(a.UsMaxBitloadText, a.UsMaxBitload);
  PutUnsigned(a.LineImpedanceText, a.LineImpedance);
  Put(a.DsNoiseMarginText, "%.1f", a.DsNoiseMargin);
  Put(a.UsNoiseMarginText, "%.1f", a.UsNoiseMargin);
  Put(a.DsCodingGainText, "%.1f", a.DsCodingGain);
  Put(a.UsCodingGainText, "%.1f", a.UsCodingGain);
  PutSigned(a.TovaValueText, a.TovaValue);
  common::CopyText(a.FilterText, common::GetLangText(kSystemText));

  for (int r = 0; r < kLimitRows; ++r) {
    if (a.LimitTone[r] == 0) {
      common::CopyText(a.LimitToneTexts[r], common::kBlankText);
      common::CopyText(a.LimitKHzTexts[r], common::kBlankText);
    } else {
      PutUnsigned(a.LimitToneTexts[r], a.LimitTone[r]);
      Put(a.LimitKHzTexts[r], "%.1f", a.LimitKHz[r]);
    }
  }
  FormatLimitTexts(a.LossMax, LimitUnit::Decibel, "%.1f");
  FormatLimitTexts(a.ReturnLossMin, LimitUnit::Decibel, "%.1f");
  FormatLimitTexts(a.BalanceMin, LimitUnit::Decibel, "%.1f");
  FormatLimitTexts(a.ImpedanceMin, LimitUnit::Ohm, "%.0f");
  FormatLimitTexts(a.ImpedanceMax, LimitUnit::Ohm, "%.0f");

  for (int k = 0; k < kAdsl2Tones; ++k) {
    PutUnsigned(a.ToneAxisTexts[k], a.ToneAxis[k]);
    Put(a.ToneKHzTexts[k], "%.3f", a.ToneKHz[k]);
  }
  for (int g = 0; g < kAdsl2GridPoints; ++g) {
    PutUnsigned(a.GridAxisTexts[g], a.GridAxis[g]);
    Put(a.GridKHzTexts[g], "%.3f", a.GridKHz[g]);
  }
  FormatCurve(a.Loss, "%.1f");
  FormatCurve(a.NoiseRemote, "%.1f");
  FormatCurve(a.NoiseCentral, "%.1f");
  FormatCurve(a.SnrDown, "%.1f");
  FormatCurve(a.SnrUp, "%.1f");
  FormatCurve(a.BitsDown, "%.0f", true);
  FormatCurve(a.BitsUp, "%.0f", true);
  FormatCurve(a.ReturnLossRemote, "%.1f");
  FormatCurve(a.ReturnLossCentral, "%.1f");
  FormatCurve(a.BalanceRemote, "%.1f");
  FormatCurve(a.BalanceCentral, "%.1f");
  FormatCurve(a.ImpedanceRemote, "%.0f");
  FormatCurve(a.ImpedanceCentral, "%.0f");

  PutUnsigned(a.DsCapacityText, a.DsCapacity);
  PutUnsigned(a.UsCapacityText, a.UsCapacity);
  Put(a.DsWidebandNoiseText, "%.1f", a.DsWidebandNoise);
  Put(a.UsWidebandNoiseText, "%.1f", a.UsWidebandNoise);
  PutSigned(a.MusLevelText, a.MusLevel);
  PutSigned(a.AdluToneText, a.AdluTone);
  for (int k = 0; k < kAdsl2Tones; ++k) Put(a.DsTxPsdTexts[k], "%.1f", a.DsTxPsd[k]);
}

Adsl2RowKind Adsl2ToneRow(const Adsl2ResultArea& a, bool fullToneRange, int k) {
  int ds0 = a.DsFirstIndex, ds1 = a.DsFirstIndex + a.DsToneCount;
  int us0 = a.UsFirstIndex, us1 = a.UsFirstIndex + a.UsToneCount;
  if (fullToneRange) {
    ds0 = us0 = 0;
    ds1 = us1 = kAdsl2Tones - 1;
  }
  const bool down = k >= ds0 && k < ds1;
  const bool up = k >= us0 && k < us1;
  if (down && up) return Adsl2RowKind::Tone;
  if (down) return Adsl2RowKind::Downstream;
  if (up) return Adsl2RowKind::Upstream;
  if (k >= std::min(ds0, us0) && k < std::max(ds1, us1)) return Adsl2RowKind::Loss;
  return Adsl2RowKind::None;
}

ToneSpan Adsl2LossSpan(const Adsl2ResultArea& a, bool fullToneRange) {
  if (fullToneRange) return {0, kAdsl2Tones - 1};
  const uint16_t d0 = a.DsFirstIndex, u0 = a.UsFirstIndex;
  const uint16_t d1 = static_cast<uint16_t>(d0 + a.DsToneCount);
  const uint16_t u1 = static_cast<uint16_t>(u0 + a.UsToneCount);
  const int first = std::min(d0, u0);
  const int count = static_cast<uint16_t>(std::max(d1, u1) - first);
  return {first, std::clamp(count, 0, kAdsl2Tones - first)};
}

}  // namespace transfer
