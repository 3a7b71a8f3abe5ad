/*
 * Shows a decoded ADSL result, whose measured values are held per line. The registered decoder
 * prepares the slot's texts and opens the window; the list and summary fillers then turn the page
 * word into a line index and read that line's arrays. Axis and kHz texts, as well as the overall
 * verdict, are common to the lines. The system and cable dialogs are filled from the current slot
 * just before they run, with the shell's commands disabled meanwhile.
 */
#include "transfer/views/auto/adsl_views.h"

#include <string>

#include "common/bounded_text.h"
#include "common/lang_text.h"
#include "transfer/decode/adsl_texts.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/auto/cab_param_forms.h"
#include "transfer/views/auto/sys_param_forms.h"
#include "transfer/views/auto/tone_param_fill.h"
#include "transfer/views/result_header.h"
#include "transfer/views/result_view_hooks.h"
#include "transfer/views/slot_text.h"

namespace transfer {

namespace {

using common::GetLangText;

const common::MultiLangText kPass{"PASS", "Eingeh.", "СООТВ"};
const common::MultiLangText kFail{"FAIL", "Überschr.", "НЕ СООТВ"};

// Appends a tone row: caption the tone, then kHz, loss, and the three
// values of each end, each end's texts only when it is listed, else one
// blank.
void AddToneItem(gui::ListView& list, const AdslResultArea& a, int l, int t, bool remote, bool central) {
  gui::ListItem* item = list.AddItem();
  item->SetCaption(SlotText(a.ToneAxisTexts[t]));
  item->SetImageIndex(-1);
  // An end that is not listed gets this shared blank text in its three columns, so every row has
  // eight sub-items and the columns line up.
  const std::string blank = common::kBlankText;
  const std::string values[] = {
      SlotText(a.ToneKHzTexts[t]),
      SlotText(a.Loss[l].Texts[t]),
      remote ? SlotText(a.NoiseRemote[l].Texts[t]) : blank,
      remote ? SlotText(a.SnrDown[l].Texts[t]) : blank,
      remote ? SlotText(a.BitsDown[l].Texts[t]) : blank,
      central ? SlotText(a.NoiseCentral[l].Texts[t]) : blank,
      central ? SlotText(a.SnrUp[l].Texts[t]) : blank,
      central ? SlotText(a.BitsUp[l].Texts[t]) : blank,
  };
  for (int i = 0; i < 8; ++i) {
    item->AddSubItem(values[i]);
    // Column 1, the loss, is the only one whose image follows a fail flag, taken for the same line
    // and tone as its text.
    item->SetSubItemImage(i, i == 0 ? -1 : i == 1 ? a.LossFailFlags[l][t] : 0);
  }
}

void AddGridRow(gui::ListView& list, const AdslResultArea& a, int l, int g) {
  gui::ListItem* item = list.AddItem();
  item->SetCaption(SlotText(a.GridAxisTexts[g]));
  item->SetImageIndex(-1);
  item->AddSubItem(SlotText(a.GridKHzTexts[g]));
  item->SetSubItemImage(0, -1);
  // Text and flag come from the same block, line and grid point, so they cannot drift apart. The
  // list holds plain pointers, which requires all six blocks to have one type; their order is the
  // column order.
  for (const auto* block : {&a.ReturnLossRemote[l], &a.ReturnLossCentral[l], &a.ImpedanceRemote[l],
                            &a.ImpedanceCentral[l], &a.BalanceRemote[l], &a.BalanceCentral[l]}) {
    const int index = item->AddSubItem(SlotText(block->Texts[g]));
    item->SetSubItemImage(index, block->FailFlags[g]);
  }
}

// The decoder of type 2 as the dispatcher calls it. Every record decodes;
// a window that cannot be created is reported (error 24) by the opener.
bool DecodeAdslResult() {
  // Preparation has to precede the opening, because the window shows texts that this call writes
  // into the slot. The switch widens the tone range only when it is exactly 1.
  PrepareAdslResult(FullToneRangeSwitch == 1);
  OpenAdslResultForm();
  return true;
}

}  // namespace

void AddAdslToneRow(gui::ListView& list, const AdslResultArea& a, int line, int t) {
  AddToneItem(list, a, line, t, true, true);
}
void AddAdslDownstreamRow(gui::ListView& list, const AdslResultArea& a, int line, int t) {
  AddToneItem(list, a, line, t, true, false);
}
void AddAdslUpstreamRow(gui::ListView& list, const AdslResultArea& a, int line, int t) {
  AddToneItem(list, a, line, t, false, true);
}
void AddAdslLossRow(gui::ListView& list, const AdslResultArea& a, int line, int t) {
  AddToneItem(list, a, line, t, false, false);
}

void FillAdslResultList(TResAdslForm& form, const AdslResultArea& a) {
  gui::ListView& list = form.ListView;
  // The page carries both the kind of table and the line, so the line index is taken from it once
  // and used for every row.
  const int l = AdslPageLine(a.Page);
  // Pages 1 and 4 list tones, pages 2 and 5 list grid points; any other page leaves the list as it
  // was. Existing rows are not removed, so clearing is up to the caller.
  if (a.Page == 1 || a.Page == 4) {
    for (int t = 0; t < kAdslTones; ++t) {
      // The row kind says which ends have values at this tone; None skips the tone, so the list
      // can be shorter than kAdslTones.
      switch (AdslToneRow(a, FullToneRangeSwitch == 1, t)) {
        case AdslRowKind::Tone: AddAdslToneRow(list, a, l, t); break;
        case AdslRowKind::Downstream: AddAdslDownstreamRow(list, a, l, t); break;
        case AdslRowKind::Upstream: AddAdslUpstreamRow(list, a, l, t); break;
        case AdslRowKind::Loss: AddAdslLossRow(list, a, l, t); break;
        case AdslRowKind::None: break;
      }
    }
  } else if (a.Page == 2 || a.Page == 5) {
    // The loop ends at the slot's count or at the end of the arrays, whichever comes first. A
    // count of 0 adds no row.
    for (int g = a.GridFirst; g < a.GridFirst + a.GridCount && g < kAdslGridPoints; ++g) AddGridRow(list, a, l, g);
  }
}

void ShowAdslVerdict(TResAdslForm& form, const AdslResultArea& a) {
  // There is one verdict for the whole result, so it does not change with the page, and every
  // value but 1 reads FAIL.
  form.ShowVerdict(a.Verdict == 1, kPass, kFail);
}

void FillAdslSummary(TResAdslForm& form, const AdslResultArea& a) {
  // The summary follows the page's line, so it has to be filled again when the page moves to
  // another line.
  const int l = AdslPageLine(a.Page);
  // Red stands for a rate verdict of 0 alone. Setting black otherwise wipes the red that another
  // line may have left on the same edit.
  form.Edit9.SetFontColor(a.DsRateVerdict[l] == 0 ? gui::clRed : gui::clBlack);
  form.Edit9.SetText(SlotText(a.DsCapacityText[l]));
  form.Edit10.SetFontColor(a.UsRateVerdict[l] == 0 ? gui::clRed : gui::clBlack);
  form.Edit10.SetText(SlotText(a.UsCapacityText[l]));
  form.Edit11.SetText(SlotText(a.DsWidebandNoiseText[l]));
  form.Edit12.SetText(SlotText(a.UsWidebandNoiseText[l]));
}

void FillSysAdslForm(TSysAdslForm& form) {
  form.SetSysParamLabels();
  // Without a current slot only the labels are set, and the edits keep their earlier texts.
  if (const AdslResultArea* a = ActiveAdslArea()) FillToneSysEdits(form, *a);
}

void FillCabAdslForm(TCabAdslForm& form) {
  form.SetCabParamLabels();
  if (const AdslResultArea* a = ActiveAdslArea()) FillToneCabEdits(form, *a);
}

void ShowSysAdslForm() {
  // The dialog may not exist; returning here, ahead of the disabling, leaves the commands
  // untouched.
  if (!SysAdslForm) return;
  ViewDisableCommands();
  FillSysAdslForm(*SysAdslForm);
  SysAdslForm->ShowModal();
  ShellUpdateCommands();
}

void ShowCabAdslForm() {
  if (!CabAdslForm) return;
  ViewDisableCommands();
  // Filling happens on each showing, because the one dialog serves whichever slot is current.
  FillCabAdslForm(*CabAdslForm);
  CabAdslForm->ShowModal();
  ShellUpdateCommands();
}

bool OpenAdslResultForm() {
  // The window is created through this callback, so the shared opener needs no knowledge of the
  // form's type; the result tells whether it opened.
  return OpenAutoResultWindow({[](AutoResultSlot&) -> AutoResultView* { return CreateResultForm<TResAdslForm>(); },
                               HeaderEditSet::Standard, nullptr, nullptr});
}

void InitAdslViews() {
  // From here on the dispatcher can reach the decoder, which is local to this file and has no
  // other way in.
  RegisterAutoDecoder(AutoTestType::Adsl, DecodeAdslResult);
  CreateParamViews();
}

}  // namespace transfer
