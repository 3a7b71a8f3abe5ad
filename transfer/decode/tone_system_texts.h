// The texts the ADSL and ADSL2+ areas share, by their common field names:
// the system parameters (tone range ends and their kHz, bit rates, maximum
// bits, line impedance, noise margins, coding gains, the filter text), the
// cable limit table and the tone and grid axes.
#pragma once

#include <cstddef>
#include <iterator>

#include "common/bounded_text.h"
#include "common/lang_text.h"
#include "transfer/decode/breakpoint_steps.h"
#include "transfer/decode/curve_texts.h"

namespace transfer {

template <typename Area>
void FormatToneSystemTexts(Area& a, const common::MultiLangText& systemText) {
  PutUnsignedText(a.DsFirstToneText, a.DsFirstTone);
  PutUnsignedText(a.UsFirstToneText, a.UsFirstTone);
  PutUnsignedText(a.DsLastToneText, a.DsLastTone);
  PutUnsignedText(a.UsLastToneText, a.UsLastTone);
  PutValueText(a.DsFirstKHzText, 1, a.DsFirstKHz);
  PutValueText(a.UsFirstKHzText, 1, a.UsFirstKHz);
  PutValueText(a.DsLastKHzText, 1, a.DsLastKHz);
  PutValueText(a.UsLastKHzText, 1, a.UsLastKHz);
  PutUnsignedText(a.DsBitRateText, a.DsBitRate);
  PutUnsignedText(a.UsBitRateText, a.UsBitRate);
  PutUnsignedText(a.DsMaxBitloadText, a.DsMaxBitload);
  PutUnsignedText(a.UsMaxBitloadText, a.UsMaxBitload);
  PutUnsignedText(a.LineImpedanceText, a.LineImpedance);
  PutValueText(a.DsNoiseMarginText, 1, a.DsNoiseMargin);
  PutValueText(a.UsNoiseMarginText, 1, a.UsNoiseMargin);
  PutValueText(a.DsCodingGainText, 1, a.DsCodingGain);
  PutValueText(a.UsCodingGainText, 1, a.UsCodingGain);
  common::CopyText(a.FilterText, common::GetLangText(systemText));

  for (int r = 0; r < kLimitRows; ++r) {
    if (a.LimitTone[r] == 0) {
      common::CopyText(a.LimitToneTexts[r], common::kBlankText);
      common::CopyText(a.LimitKHzTexts[r], common::kBlankText);
    } else {
      PutUnsignedText(a.LimitToneTexts[r], a.LimitTone[r]);
      PutValueText(a.LimitKHzTexts[r], 1, a.LimitKHz[r]);
    }
  }
  FormatCableLimitTexts(a);

  for (size_t k = 0; k < std::size(a.ToneAxis); ++k) {
    PutUnsignedText(a.ToneAxisTexts[k], a.ToneAxis[k]);
    PutValueText(a.ToneKHzTexts[k], 3, a.ToneKHz[k]);
  }
  for (size_t g = 0; g < std::size(a.GridAxis); ++g) {
    PutUnsignedText(a.GridAxisTexts[g], a.GridAxis[g]);
    PutValueText(a.GridKHzTexts[g], 3, a.GridKHz[g]);
  }
}

}  // namespace transfer
