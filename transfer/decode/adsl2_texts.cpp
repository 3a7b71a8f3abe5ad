/*
 * Turns the numbers of a decoded area into its text fields and works out which tone indices the
 * tone page and the loss graph cover. FormatAdsl2Texts runs once the values are final, as the
 * texts do not follow later changes. Adsl2ToneRow classifies one index and Adsl2ListedTone counts
 * through its answers, so rows and tones stay in step.
 */
#include "transfer/decode/adsl2_texts.h"

#include <algorithm>

#include "common/lang_text.h"
#include "common/value_text.h"
#include "transfer/decode/curve_texts.h"
#include "transfer/decode/tone_system_texts.h"

namespace transfer {

namespace {

const common::MultiLangText kSystemText{"SYSTEM"};

// The field's size is deduced from the array, so the limit passed on cannot differ from the real
// one.
template <size_t N>
void PutSigned(char (&dst)[N], int value) {
  common::FormatSigned(dst, N, value);
}

}  // namespace

void FormatAdsl2Texts(Adsl2ResultArea& a) {
  FormatToneSystemTexts(a, kSystemText);
  PutSigned(a.TovaValueText, a.TovaValue);
  FormatCurveTexts(a.Loss, 1);
  FormatCurveTexts(a.NoiseRemote, 1);
  FormatCurveTexts(a.NoiseCentral, 1);
  FormatCurveTexts(a.SnrDown, 1);
  FormatCurveTexts(a.SnrUp, 1);
  FormatCurveTexts(a.BitsDown, 0, true);
  FormatCurveTexts(a.BitsUp, 0, true);
  FormatCurveTexts(a.ReturnLossRemote, 1);
  FormatCurveTexts(a.ReturnLossCentral, 1);
  FormatCurveTexts(a.BalanceRemote, 1);
  FormatCurveTexts(a.BalanceCentral, 1);
  FormatCurveTexts(a.ImpedanceRemote, 0);
  FormatCurveTexts(a.ImpedanceCentral, 0);

  PutUnsignedText(a.DsCapacityText, a.DsCapacity);
  PutUnsignedText(a.UsCapacityText, a.UsCapacity);
  PutValueText(a.DsWidebandNoiseText, 1, a.DsWidebandNoise);
  PutValueText(a.UsWidebandNoiseText, 1, a.UsWidebandNoise);
  PutSigned(a.MusLevelText, a.MusLevel);
  PutSigned(a.AdluToneText, a.AdluTone);
  for (int k = 0; k < kAdsl2Tones; ++k) PutValueText(a.DsTxPsdTexts[k], 1, a.DsTxPsd[k]);
}

// Ranges are half-open. With upstream indices 6 to 31 and downstream from 40, indices 32 to 39 lie
// in neither range but between them and become loss rows.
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

int Adsl2ListedTone(const Adsl2ResultArea& a, bool fullToneRange, int row) {
  if (row < 0) return -1;
  for (int k = 0; k < kAdsl2Tones; ++k) {
    // The counter drops only on listed indices, because the kind is tested first. If the list
    // starts at index 6, row 2 is index 8.
    if (Adsl2ToneRow(a, fullToneRange, k) != Adsl2RowKind::None && row-- == 0) return k;
  }
  return -1;
}

ToneSpan BandUnionSpan(uint16_t dsFirst, uint16_t dsCount, uint16_t usFirst, uint16_t usCount, int tones,
                       bool fullToneRange) {
  if (fullToneRange) return {0, tones - 1};
  const uint16_t d1 = static_cast<uint16_t>(dsFirst + dsCount);
  const uint16_t u1 = static_cast<uint16_t>(usFirst + usCount);
  const int first = std::min<int>(std::min(dsFirst, usFirst), tones);
  // Upstream 6 to 31 and downstream 32 to 511 give 512 - 6 = 506 points. If a wrapped end lies
  // before first, the cast turns the negative difference into a large count, which the clamp then
  // limits to the axis.
  const int count = static_cast<uint16_t>(std::max(d1, u1) - first);
  return {first, std::clamp(count, 0, tones - first)};
}

ToneSpan Adsl2LossSpan(const Adsl2ResultArea& a, bool fullToneRange) {
  return BandUnionSpan(a.DsFirstIndex, a.DsToneCount, a.UsFirstIndex, a.UsToneCount, kAdsl2Tones, fullToneRange);
}

}  // namespace transfer
