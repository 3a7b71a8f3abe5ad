/*
 * Turns the decoded numbers of both lines into display texts, and works out from the two tone
 * bands which tones a page lists and which the loss graph spans. FormatAdslTexts writes into the
 * same area it reads, so it has to run after the values are final. The row functions just read the
 * area: AdslListedTone finds its tone by asking AdslToneRow about one index after another.
 */
#include "transfer/decode/adsl_texts.h"

#include <algorithm>

#include "common/lang_text.h"
#include "transfer/decode/curve_texts.h"
#include "transfer/decode/tone_system_texts.h"

namespace transfer {

namespace {
const common::MultiLangText kSystemText{"SYSTEM"};
}  // namespace

void FormatAdslTexts(AdslResultArea& a) {
  FormatToneSystemTexts(a, kSystemText);
  for (int l = 0; l < kAdslLines; ++l) {
    FormatCurveTexts(a.Loss[l], 1);
    FormatCurveTexts(a.NoiseRemote[l], 1);
    FormatCurveTexts(a.NoiseCentral[l], 1);
    FormatCurveTexts(a.SnrDown[l], 1);
    FormatCurveTexts(a.SnrUp[l], 1);
    FormatCurveTexts(a.BitsDown[l], 0);
    FormatCurveTexts(a.BitsUp[l], 0);
    FormatCurveTexts(a.ReturnLossRemote[l], 1);
    FormatCurveTexts(a.ReturnLossCentral[l], 1);
    FormatCurveTexts(a.BalanceRemote[l], 1);
    FormatCurveTexts(a.BalanceCentral[l], 1);
    FormatCurveTexts(a.ImpedanceRemote[l], 0);
    FormatCurveTexts(a.ImpedanceCentral[l], 0);
    PutUnsignedText(a.DsCapacityText[l], a.DsCapacity[l]);
    PutUnsignedText(a.UsCapacityText[l], a.UsCapacity[l]);
    PutValueText(a.DsWidebandNoiseText[l], 1, a.DsWidebandNoise[l]);
    PutValueText(a.UsWidebandNoiseText[l], 1, a.UsWidebandNoise[l]);
  }
}

AdslRowKind AdslToneRow(const AdslResultArea& a, bool fullToneRange, int t) {
  // The ends are exclusive: a first index of 32 with 100 tones covers 32 to 131.
  int ds0 = a.DsFirstIndex, ds1 = a.DsFirstIndex + a.DsToneCount;
  int us0 = a.UsFirstIndex, us1 = a.UsFirstIndex + a.UsToneCount;
  if (fullToneRange) {
    ds0 = us0 = 0;
    ds1 = us1 = kAdslTones - 1;
  }
  const bool down = t >= ds0 && t < ds1;
  const bool up = t >= us0 && t < us1;
  if (down && up) return AdslRowKind::Tone;
  if (down) return AdslRowKind::Downstream;
  if (up) return AdslRowKind::Upstream;
  // Between the bands: from the smaller start up to the smaller end.
  if (t >= std::min(ds0, us0) && t < std::min(ds1, us1)) return AdslRowKind::Loss;
  return AdslRowKind::None;
}

int AdslListedTone(const AdslResultArea& a, bool fullToneRange, int row) {
  if (row < 0) return -1;
  for (int t = 0; t < kAdslTones; ++t) {
    // The countdown moves only on a tone that has a row, because && stops before row-- otherwise.
    // With bands at indices 2 to 4 and 10 to 12, row 3 gives index 10.
    if (AdslToneRow(a, fullToneRange, t) != AdslRowKind::None && row-- == 0) return t;
  }
  return -1;
}

ToneSpan AdslLossSpan(const AdslResultArea& a, bool fullToneRange) {
  return BandUnionSpan(a.DsFirstIndex, a.DsToneCount, a.UsFirstIndex, a.UsToneCount, kAdslTones, fullToneRange);
}

}  // namespace transfer
