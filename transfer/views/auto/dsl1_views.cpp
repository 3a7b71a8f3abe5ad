/*
 * Moves decoded one-pair and voice results into their windows and parameter dialogs. The
 * dispatcher calls a decoder here, which prepares the result area and opens the window; the
 * fillers then copy ready texts from the area into the controls. The parts that work on a single
 * line or system take no slot, so other views can call them with their own data. InitDsl1Views
 * must run first, since it registers the decoders and has the dialogs created.
 */
#include "transfer/views/auto/dsl1_views.h"

#include <algorithm>
#include <string>

#include "common/lang_text.h"
#include "transfer/decode/curve_texts.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/auto/cab_param_forms.h"
#include "transfer/views/auto/sys_param_forms.h"
#include "transfer/views/result_header.h"
#include "transfer/views/slot_text.h"

namespace transfer {

namespace {

using common::GetLangText;

const common::MultiLangText kPass{"PASS", "Eingehalten", "СООТВ"};
const common::MultiLangText kFail{"FAIL", "Überschritten", "НЕ СООТВ"};

// A layout may lack a numbered edit, and its lookup then gives null; such a text is dropped, so
// one filler serves every layout.
void SetEdit(gui::Edit* edit, const std::string& text) {
  if (edit) edit->SetText(text);
}

void FillSys(TSysParamForm& form) { FillSysDsl1Form(form); }
void FillCab(TCabParamForm& form) { FillCabDsl1Form(form); }

// The decoders of types 1 and 8 as the dispatcher calls them. Every record
// decodes; a window that cannot be created is reported by the opener.
bool DecodeDsl1Result() {
  PrepareDsl1Result();
  OpenDsl1ResultForm();
  return true;
}

bool DecodeVoiceResult() {
  PrepareVoiceResult();
  OpenVoiceResultForm();
  return true;
}

}  // namespace

void ShowDslVerdict(TAutoResultForm& form, uint32_t verdict) {
  // Only 1 counts as a pass; every other value shows the fail text.
  form.ShowVerdict(verdict == 1, kPass, kFail);
}

void FillDslLineSummary(TResDslLineForm& form, const DslLine& l) {
  // Black is set explicitly so that a form filled again loses the red of an earlier failed line.
  // Only the two capacities carry a verdict here.
  form.Edit9.SetFontColor(l.CapacitySlaveToMaster.Verdict == 0 ? gui::clRed : gui::clBlack);
  form.Edit9.SetText(SlotText(l.CapacitySlaveToMaster.Text));
  form.Edit10.SetFontColor(l.CapacityMasterToSlave.Verdict == 0 ? gui::clRed : gui::clBlack);
  form.Edit10.SetText(SlotText(l.CapacityMasterToSlave.Text));
  form.Edit11.SetText(SlotText(l.SignalLevelMaster.Text));
  form.Edit12.SetText(SlotText(l.WidebandNoiseMaster.Text));
  form.Edit13.SetText(SlotText(l.SnrMaster.Text));
  form.Edit14.SetText(SlotText(l.SignalLevelSlave.Text));
  form.Edit15.SetText(SlotText(l.WidebandNoiseSlave.Text));
  form.Edit16.SetText(SlotText(l.SnrSlave.Text));
}

void FillDslLineList(gui::ListView& list, const DslSystem& s, const DslLine& l) {
  // The band is cut at the end of the point arrays. A start of 4 and a count of 3 list the points
  // 4, 5 and 6; a count of 0 lists none. Rows are appended, so a caller that refills a list must
  // empty it first.
  const int end = std::min(s.BandStart + s.BandCount, kDslPoints);
  for (int k = s.BandStart; k < end; ++k) {
    gui::ListItem* item = list.AddItem();
    item->SetCaption(SlotText(s.FreqAxisTexts[k]));
    item->SetImageIndex(-1);
    // The order here is the order of the list's columns after the frequency. The two noise values
    // have no fail flags and pass a fixed 0.
    const struct {
      std::string text;
      uint8_t failed;
    } values[] = {
        {SlotText(l.Loss.Texts[k]), l.Loss.FailFlags[k]},
        {SlotText(l.NoiseMaster.Texts[k]), 0},
        {SlotText(l.NoiseSlave.Texts[k]), 0},
        {SlotText(l.ReturnLossMaster.Texts[k]), l.ReturnLossMaster.FailFlags[k]},
        {SlotText(l.ReturnLossSlave.Texts[k]), l.ReturnLossSlave.FailFlags[k]},
        {SlotText(l.ImpedanceMaster.Texts[k]), l.ImpedanceMaster.FailFlags[k]},
        {SlotText(l.ImpedanceSlave.Texts[k]), l.ImpedanceSlave.FailFlags[k]},
        {SlotText(l.BalanceMaster.Texts[k]), l.BalanceMaster.FailFlags[k]},
        {SlotText(l.BalanceSlave.Texts[k]), l.BalanceSlave.FailFlags[k]},
    };
    for (const auto& v : values) {
      const int index = item->AddSubItem(v.text);
      // The fail flag itself is the image index, so the list's images must be ordered to match the
      // flag values.
      item->SetSubItemImage(index, v.failed);
    }
  }
}

void FillDslSysForm(TSysParamForm& form, const DslSystem* system) {
  form.SetSysParamLabels();
  // Without a system the labels are already set, and the edits keep their earlier texts.
  if (!system) return;
  const DslSystem& s = *system;
  const std::string texts[] = {SlotText(s.FreqMinText),       SlotText(s.FreqMaxText),     SlotText(s.SystemLevelText),
                               SlotText(s.BitRateText),       SlotText(s.NoiseMarginText), SlotText(s.CodingGainText),
                               SlotText(s.LineImpedanceText), SlotText(s.FilterText)};
  // The position in texts fixes the edit: texts[0] goes to Edit1 and texts[7] to Edit8, so a new
  // entry must not shift the others.
  for (int i = 0; i < 8; ++i) SetEdit(form.Edit(i + 1), texts[i]);
  // Sized for any impedance word.
  if (gui::Edit* edit = form.Edit(7)) edit->SetLongestText(kWidestWordText);
}

void FillDslCabForm(TCabParamForm& form, const DslSystem* system) {
  form.SetCabParamLabels();
  if (!system) return;
  const DslSystem& s = *system;
  // Each column has its own block of edit numbers, 20 apart, and the row is added to it: row 3
  // fills the edits 23, 43, 63, 83, 103 and 123.
  for (int r = 0; r < kLimitRows; ++r) {
    // The form shows the boundaries between the rows: the twelfth has none.
    if (r < kLimitRows - 1) SetEdit(form.Edit(20 + r), SlotText(s.LimitFreqTexts[r]));
    SetEdit(form.Edit(40 + r), SlotText(s.LossMax.Texts[r]));
    SetEdit(form.Edit(60 + r), SlotText(s.ImpedanceMin.Texts[r]));
    SetEdit(form.Edit(80 + r), SlotText(s.ImpedanceMax.Texts[r]));
    SetEdit(form.Edit(100 + r), SlotText(s.ReturnLossMin.Texts[r]));
    SetEdit(form.Edit(120 + r), SlotText(s.BalanceMin.Texts[r]));
  }
}

void ShowDsl1Verdict(TResDslOnePairForm& form, const Dsl1ResultArea& a) { ShowDslVerdict(form, a.Verdict); }

void FillDsl1Summary(TResDslOnePairForm& form, const Dsl1ResultArea& a) {
  if (a.Page == 1 || a.Page == 3) FillDslLineSummary(form, a.Lines[a.Page == 3 ? 1 : 0]);
}

void FillDsl1ResultList(TResDslOnePairForm& form, const Dsl1ResultArea& a, int line) {
  if (a.Page == 1 || a.Page == 3) FillDslLineList(form.ListView, a.System, a.Lines[line == 1 ? 1 : 0]);
}

void FillSysDsl1Form(TSysParamForm& form) {
  const Dsl1ResultArea* a = ActiveDsl1Area();
  FillDslSysForm(form, a ? &a->System : nullptr);
}

void FillCabDsl1Form(TCabParamForm& form) {
  // With no active area the filler gets null and sets the labels only, so the address of System is
  // never taken through a null pointer.
  const Dsl1ResultArea* a = ActiveDsl1Area();
  FillDslCabForm(form, a ? &a->System : nullptr);
}

void ShowSysDsl1Form() { ShowDslParamView<TSysParamForm>(SysDsl1Form, FillSys); }
// The form type is named because CabDsl1Form points to a derived class while the filler takes the
// base, and the compiler could not deduce one type from both. Before the dialogs exist the pointer
// is null and the call does nothing.
void ShowCabDsl1Form() { ShowDslParamView<TCabParamForm>(CabDsl1Form, FillCab); }
void ShowSysVoiceForm() { ShowDslParamView<TSysParamForm>(SysVoiceForm, FillSys); }
void ShowCabVoiceForm() { ShowDslParamView<TCabParamForm>(CabVoiceForm, FillCab); }

bool OpenDsl1ResultForm() {
  // The stated return type makes the lambda give the common view pointer instead of the concrete
  // form's.
  return OpenAutoResultWindow({[](AutoResultSlot&) -> AutoResultView* { return CreateResultForm<TResDsl1Form>(); },
                               HeaderEditSet::Standard, nullptr, nullptr});
}

bool OpenVoiceResultForm() {
  return OpenAutoResultWindow({[](AutoResultSlot&) -> AutoResultView* { return CreateResultForm<TResVoiceForm>(); },
                               HeaderEditSet::Standard, nullptr, nullptr});
}

void InitDsl1Views() {
  RegisterAutoDecoder(AutoTestType::Dsl1, DecodeDsl1Result);
  RegisterAutoDecoder(AutoTestType::Voice, DecodeVoiceResult);
  // Until this has run, the show functions above find null dialogs and return at once.
  CreateParamViews();
}

}  // namespace transfer
