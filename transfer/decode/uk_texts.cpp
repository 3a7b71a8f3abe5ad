/*
 * Formats the numbers of a decoded UK result into the text fields beside them, and supplies the
 * filter names. It only reads values and presence flags, so it has to run after unpacking and
 * judging. Unused frequency rows and rows without a limit get a blank text, while the texts of
 * absent curves and single values are left as they are.
 */
#include "transfer/decode/uk_texts.h"

#include <cstring>
#include <iterator>

#include "common/bounded_text.h"
#include "common/lang_text.h"
#include "transfer/decode/breakpoint_steps.h"
#include "transfer/decode/curve_texts.h"

namespace transfer {

namespace {

using common::CopyText;

// The position is the filter index of the record, so entries must not be reordered. A new name
// belongs at the end, at index 11.
const common::MultiLangText FilterNames[] = {
    common::MultiLangText{"NONE"},
    common::MultiLangText{"PSOPHO"},
    common::MultiLangText{"E ISDN"},
    common::MultiLangText{"F HDSL"},
    common::MultiLangText{"F-E HDSL 2P"},
    common::MultiLangText{"F1-E HDSL"},
    common::MultiLangText{"G ADSL"},
    common::MultiLangText{"G2-E ISDN"},
    common::MultiLangText{"1010 Hz NOTCH"},
    common::MultiLangText{"ADSL2+"},
    common::MultiLangText{"SYSTEM"},
};

void FormatLimitRows(UkLimitRows& rows, const float (&frequencies)[kUkFrequencies], LimitUnit unit,
                     int decimals) {
  for (int k = 0; k < kUkFrequencies; ++k) {
    // The frequency is tested too, because an unused row may still hold a number in the limit
    // list.
    if (frequencies[k] == 0.0f || IsNoLimit(rows.Values[k], unit)) {
      CopyText(rows.Texts[k], common::kBlankText);
    } else {
      PutValueText(rows.Texts[k], decimals, rows.Values[k]);
    }
  }
}

template <typename Mark, int W>
void FormatCurve(UkCurve<Mark, W>& c, int decimals) {
  if (c.Present != 1) return;
  for (int k = 0; k < kUkFrequencies; ++k) PutValueText(c.Texts[k], decimals, c.Values[k]);
}

template <int W>
void FormatSingle(UkSingleValue<W>& v) {
  // One decimal for every single value, noise and resistance alike.
  if (v.Present == 1) PutValueText(v.Text, 1, v.Value);
}

void FormatLine(UkLine& l) {
  FormatCurve(l.UkLoss, 2);
  FormatCurve(l.TotalLoss, 2);
  FormatCurve(l.UkImpedanceMaster, 0);
  FormatCurve(l.UkImpedanceSlave, 0);
  for (auto* c : {&l.UkReturnLossMaster, &l.UkReturnLossSlave, &l.UkBalanceMaster, &l.UkBalanceSlave}) {
    FormatCurve(*c, 1);
  }
  FormatSingle(l.UkNoiseMaster);
  FormatSingle(l.UkNoiseSlave);
  FormatSingle(l.ConductorResistance);
  FormatSingle(l.ConductorResistanceCorrected);
}

}  // namespace

const char* FilterName(uint16_t filterIndex) {
  // The bound comes from the array itself, so index 10 gives "SYSTEM" and 11 or more gives "?".
  return filterIndex < std::size(FilterNames) ? common::GetLangText(FilterNames[filterIndex]) : "?";
}

// Measures each name after cutting it to the size of FilterText, so the width is that of the text
// really shown. At most 9 characters remain, as for "1010 Hz NOTCH". On equal lengths the first
// name stays.
std::string WidestFilterText() {
  std::string widest;
  for (const common::MultiLangText& name : FilterNames) {
    char text[sizeof UkResultArea::FilterText];
    CopyText(text, common::GetLangText(name));
    if (std::strlen(text) > widest.size()) widest = text;
  }
  return widest;
}

void FormatUkTexts(UkResultArea& a) {
  PutUnsignedText(a.LineImpedanceText, a.LineImpedance);
  PutUnsignedText(a.LoadingCoilCountText, a.LoadingCoilCount);
  CopyText(a.FilterText, FilterName(a.FilterIndex));
  common::FormatText(a.WireResistanceMaxText, sizeof a.WireResistanceMaxText, "%d", a.WireResistanceMax);
  PutValueText(a.LoadingCoilResistanceText, 1, a.LoadingCoilResistance);
  PutValueText(a.NoiseLevelMaxText, 1, a.NoiseLevelMax);
  PutValueText(a.GroundTemperatureText, 1, a.GroundTemperature);
  if (a.ConductorResistanceMaxPresent == 1) {
    PutValueText(a.ConductorResistanceMaxText, 1, a.ConductorResistanceMax);
  } else {
    // The value was computed even without a limit, so the flag decides here, not the number.
    CopyText(a.ConductorResistanceMaxText, common::kBlankText);
  }
  for (int k = 0; k < kUkFrequencies; ++k) {
    if (a.UkFreq[k] == 0.0f) {
      CopyText(a.UkFreqTexts[k], common::kBlankText);
    } else {
      PutValueText(a.UkFreqTexts[k], 1, a.UkFreq[k]);
    }
    // Unlike the table texts above, the axis texts are written for unused rows as well.
    PutValueText(a.UkFreqAxisTexts[k], 1, a.UkFreqAxis[k]);
  }
  FormatLimitRows(a.UkLossMax, a.UkFreq, LimitUnit::Decibel, 2);
  FormatLimitRows(a.UkImpedanceMin, a.UkFreq, LimitUnit::Ohm, 0);
  FormatLimitRows(a.UkImpedanceMax, a.UkFreq, LimitUnit::Ohm, 0);
  FormatLimitRows(a.UkReturnLossMin, a.UkFreq, LimitUnit::Decibel, 1);
  FormatLimitRows(a.UkBalanceMin, a.UkFreq, LimitUnit::Decibel, 1);
  for (UkLine& l : a.Lines) {
    // FormatLine tests each curve again, since a present line may hold only some of them.
    if (l.LinePresent == 1) FormatLine(l);
  }
  for (auto* c : {&a.UkNextMaster, &a.UkNextSlave, &a.UkFextMaster, &a.UkFextSlave}) FormatCurve(*c, 1);
}

}  // namespace transfer
