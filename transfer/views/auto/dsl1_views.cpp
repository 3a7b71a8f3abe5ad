#include "transfer/views/auto/dsl1_views.h"

#include <cstring>
#include <string>

#include "common/lang_text.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/auto/cab_param_forms.h"
#include "transfer/views/auto/sys_param_forms.h"
#include "transfer/views/result_header.h"
#include "transfer/views/result_view_hooks.h"

namespace transfer {

namespace {

using common::GetLangText;

const common::MultiLangText kPass{"PASS", "Eingehalten", "СООТВ"};
const common::MultiLangText kFail{"FAIL", "Überschritten", "НЕ СООТВ"};

template <size_t N>
std::string Cell(const char (&cell)[N]) {
  return std::string(cell, strnlen(cell, N));
}

void SetEdit(gui::Edit* edit, const std::string& text) {
  if (edit) edit->SetText(text);
}

template <typename Form>
void ShowModalView(Form* form, void (*fill)(Form&)) {
  if (!form) return;
  ViewDisableCommands();
  fill(*form);
  form->ShowModal();
  ShellUpdateCommands();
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

void ShowDsl1Verdict(TResDslOnePairForm& form, const Dsl1ResultArea& a) {
  const bool passed = a.Verdict == 1;
  form.Edit8.SetText(GetLangText(passed ? kPass : kFail));
  form.Edit8.SetFontColor(passed ? gui::clBlack : gui::clRed);
}

void FillDsl1Summary(TResDslOnePairForm& form, const Dsl1ResultArea& a) {
  if (a.Page != 1 && a.Page != 3) return;
  const DslLine& l = a.Lines[a.Page == 3 ? 1 : 0];
  form.Edit9.SetFontColor(l.CapacitySlaveToMaster.Verdict == 0 ? gui::clRed : gui::clBlack);
  form.Edit9.SetText(Cell(l.CapacitySlaveToMaster.Text));
  form.Edit10.SetFontColor(l.CapacityMasterToSlave.Verdict == 0 ? gui::clRed : gui::clBlack);
  form.Edit10.SetText(Cell(l.CapacityMasterToSlave.Text));
  form.Edit11.SetText(Cell(l.SignalLevelMaster.Text));
  form.Edit12.SetText(Cell(l.WidebandNoiseMaster.Text));
  form.Edit13.SetText(Cell(l.SnrMaster.Text));
  form.Edit14.SetText(Cell(l.SignalLevelSlave.Text));
  form.Edit15.SetText(Cell(l.WidebandNoiseSlave.Text));
  form.Edit16.SetText(Cell(l.SnrSlave.Text));
}

void FillDsl1ResultList(TResDslOnePairForm& form, const Dsl1ResultArea& a, int line) {
  if (a.Page != 1 && a.Page != 3) return;
  const DslSystem& s = a.System;
  const DslLine& l = a.Lines[line == 1 ? 1 : 0];
  const int end = std::min(s.BandStart + s.BandCount, kDslPoints);
  for (int k = s.BandStart; k < end; ++k) {
    gui::ListItem* item = form.ListView.AddItem();
    item->SetCaption(Cell(s.FreqAxisTexts[k]));
    item->SetImageIndex(-1);
    const struct {
      std::string text;
      uint8_t failed;
    } values[] = {
        {Cell(l.Loss.Texts[k]), l.Loss.FailFlags[k]},
        {Cell(l.NoiseMaster.Texts[k]), 0},
        {Cell(l.NoiseSlave.Texts[k]), 0},
        {Cell(l.ReturnLossMaster.Texts[k]), l.ReturnLossMaster.FailFlags[k]},
        {Cell(l.ReturnLossSlave.Texts[k]), l.ReturnLossSlave.FailFlags[k]},
        {Cell(l.ImpedanceMaster.Texts[k]), l.ImpedanceMaster.FailFlags[k]},
        {Cell(l.ImpedanceSlave.Texts[k]), l.ImpedanceSlave.FailFlags[k]},
        {Cell(l.BalanceMaster.Texts[k]), l.BalanceMaster.FailFlags[k]},
        {Cell(l.BalanceSlave.Texts[k]), l.BalanceSlave.FailFlags[k]},
    };
    for (const auto& v : values) {
      const int index = item->AddSubItem(v.text);
      item->SetSubItemImage(index, v.failed);
    }
  }
}

void FillSysDsl1Form(TSysParamForm& form) {
  form.SetSysParamLabels();
  const Dsl1ResultArea* a = ActiveDsl1Area();
  if (!a) return;
  const DslSystem& s = a->System;
  const std::string texts[] = {Cell(s.FreqMinText),     Cell(s.FreqMaxText),    Cell(s.SystemLevelText),
                               Cell(s.BitRateText),     Cell(s.NoiseMarginText), Cell(s.CodingGainText),
                               Cell(s.LineImpedanceText), Cell(s.FilterText)};
  for (int i = 0; i < 8; ++i) SetEdit(form.Edit(i + 1), texts[i]);
}

void FillCabDsl1Form(TCabParamForm& form) {
  form.SetCabParamLabels();
  const Dsl1ResultArea* a = ActiveDsl1Area();
  if (!a) return;
  const DslSystem& s = a->System;
  for (int r = 0; r < kLimitRows; ++r) {
    // The form shows the boundaries between the rows: the twelfth has none.
    if (r < kLimitRows - 1) SetEdit(form.Edit(20 + r), Cell(s.LimitFreqTexts[r]));
    SetEdit(form.Edit(40 + r), Cell(s.LossMax.Texts[r]));
    SetEdit(form.Edit(60 + r), Cell(s.ImpedanceMin.Texts[r]));
    SetEdit(form.Edit(80 + r), Cell(s.ImpedanceMax.Texts[r]));
    SetEdit(form.Edit(100 + r), Cell(s.ReturnLossMin.Texts[r]));
    SetEdit(form.Edit(120 + r), Cell(s.BalanceMin.Texts[r]));
  }
}

void ShowSysDsl1Form() { ShowModalView<TSysParamForm>(SysDsl1Form, FillSys); }
void ShowCabDsl1Form() { ShowModalView<TCabParamForm>(CabDsl1Form, FillCab); }
void ShowSysVoiceForm() { ShowModalView<TSysParamForm>(SysVoiceForm, FillSys); }
void ShowCabVoiceForm() { ShowModalView<TCabParamForm>(CabVoiceForm, FillCab); }

bool OpenDsl1ResultForm() {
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
  CreateParamViews();
}

}  // namespace transfer
