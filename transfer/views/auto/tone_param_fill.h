// The system and cable parameter edits the ADSL and ADSL2+ dialogs share,
// filled from an area by the field names both types use: Edit1 to Edit18
// of the system view, and of the cable view the loss, impedance, return
// loss and balance limits of the twelve rows with the eleven breakpoints
// shown between them.
#pragma once

#include <string>

#include "transfer/decode/curve_block.h"
#include "transfer/views/auto/cab_param_forms.h"
#include "transfer/views/auto/sys_param_forms.h"
#include "transfer/views/slot_text.h"

namespace transfer {

inline void SetParamEdit(gui::Edit* edit, const std::string& text) {
  if (edit) edit->SetText(text);
}

template <typename Area>
void FillToneSysEdits(TSysParamForm& form, const Area& a) {
  const std::string texts[] = {
      SlotText(a.DsFirstToneText),   SlotText(a.UsFirstToneText),   SlotText(a.DsFirstKHzText),
      SlotText(a.UsFirstKHzText),    SlotText(a.DsLastToneText),    SlotText(a.UsLastToneText),
      SlotText(a.DsLastKHzText),     SlotText(a.UsLastKHzText),     SlotText(a.DsBitRateText),
      SlotText(a.UsBitRateText),     SlotText(a.DsNoiseMarginText), SlotText(a.UsNoiseMarginText),
      SlotText(a.DsMaxBitloadText),  SlotText(a.UsMaxBitloadText),  SlotText(a.DsCodingGainText),
      SlotText(a.UsCodingGainText),  SlotText(a.LineImpedanceText), SlotText(a.FilterText),
  };
  for (int i = 0; i < 18; ++i) SetParamEdit(form.Edit(i + 1), texts[i]);
}

template <typename Area>
void FillToneCabEdits(TCabParamForm& form, const Area& a) {
  for (int r = 0; r < kLimitRows; ++r) {
    if (r < kLimitRows - 1) {
      SetParamEdit(form.Edit(r), SlotText(a.LimitToneTexts[r]));
      SetParamEdit(form.Edit(20 + r), SlotText(a.LimitKHzTexts[r]));
    }
    SetParamEdit(form.Edit(40 + r), SlotText(a.LossMax.Texts[r]));
    SetParamEdit(form.Edit(60 + r), SlotText(a.ImpedanceMin.Texts[r]));
    SetParamEdit(form.Edit(80 + r), SlotText(a.ImpedanceMax.Texts[r]));
    SetParamEdit(form.Edit(100 + r), SlotText(a.ReturnLossMin.Texts[r]));
    SetParamEdit(form.Edit(120 + r), SlotText(a.BalanceMin.Texts[r]));
  }
}

}  // namespace transfer
