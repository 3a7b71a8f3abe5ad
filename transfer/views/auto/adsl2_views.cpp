/*
 * Puts a decoded ADSL2+ result on screen. The dispatcher calls the registered decoder, which
 * prepares the texts in the slot and then opens the result window; the fillers copy those texts
 * into list, verdict and summary without computing values. The two parameter dialogs are shared
 * objects, refilled from the current slot each time they are shown. The page word selects tone
 * rows or grid rows, and the system code and version level decide which extra rows the system
 * dialog has.
 */
#include "transfer/views/auto/adsl2_views.h"

#include <cstring>
#include <string>

#include "common/lang_text.h"
#include "transfer/decode/adsl2_texts.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/auto/cab_param_forms.h"
#include "transfer/views/auto/sys_param_forms.h"
#include "transfer/views/auto/tone_param_fill.h"
#include "transfer/views/result_header.h"
#include "transfer/views/result_view_hooks.h"

namespace transfer {

namespace {

using common::GetLangText;

const common::MultiLangText kPass{"PASS", "Eingeh.", "СООТВ"};
const common::MultiLangText kFail{"FAIL", "Überschr.", "НЕ СООТВ"};
// Shown in place of a text from the slot when the version level is 1.
const char kMusBeforeLevels[] = "-112";
// The one system code for which the system dialog shows its three extra rows.
constexpr uint8_t kCodeWithPsd = 141;

template <size_t N>
std::string Cell(const char (&cell)[N]) {
  // A cell filled to its last byte has no terminator; strnlen stops at the array's end, so six
  // characters in a six-byte cell come out as six.
  return std::string(cell, strnlen(cell, N));
}

// Appends a tone row: caption the tone, then kHz, loss, and the three
// values of each end, each end only when it is listed.
void AddToneItem(gui::ListView& list, const Adsl2ResultArea& a, int k, bool remote, bool central) {
  gui::ListItem* item = list.AddItem();
  item->SetCaption(Cell(a.ToneAxisTexts[k]));
  item->SetImageIndex(-1);
  // All eight values are added even when an end is not listed. Its three cells are then empty, so
  // the later columns keep their places.
  const std::string values[] = {
      Cell(a.ToneKHzTexts[k]),
      Cell(a.Loss.Texts[k]),
      remote ? Cell(a.NoiseRemote.Texts[k]) : "",
      remote ? Cell(a.SnrDown.Texts[k]) : "",
      remote ? Cell(a.BitsDown.Texts[k]) : "",
      central ? Cell(a.NoiseCentral.Texts[k]) : "",
      central ? Cell(a.SnrUp.Texts[k]) : "",
      central ? Cell(a.BitsUp.Texts[k]) : "",
  };
  for (int i = 0; i < 8; ++i) {
    item->AddSubItem(values[i]);
    // The image index carries the failure mark: only the loss column takes it from its flag, kHz
    // gets -1 and the rest 0.
    item->SetSubItemImage(i, i == 0 ? -1 : i == 1 ? a.LossFailFlags[k] : 0);
  }
}

void AddGridRow(gui::ListView& list, const Adsl2ResultArea& a, int g) {
  gui::ListItem* item = list.AddItem();
  item->SetCaption(Cell(a.GridAxisTexts[g]));
  item->SetImageIndex(-1);
  item->AddSubItem(Cell(a.GridKHzTexts[g]));
  item->SetSubItemImage(0, -1);
  // The text is a reference to an array of exactly six bytes, so a block with another cell size
  // will not compile here. The order is that of the columns, remote before central for each
  // quantity.
  const struct {
    const char (&text)[6];
    uint8_t failed;
  } values[] = {
      {a.ReturnLossRemote.Texts[g], a.ReturnLossRemote.FailFlags[g]},
      {a.ReturnLossCentral.Texts[g], a.ReturnLossCentral.FailFlags[g]},
      {a.ImpedanceRemote.Texts[g], a.ImpedanceRemote.FailFlags[g]},
      {a.ImpedanceCentral.Texts[g], a.ImpedanceCentral.FailFlags[g]},
      {a.BalanceRemote.Texts[g], a.BalanceRemote.FailFlags[g]},
      {a.BalanceCentral.Texts[g], a.BalanceCentral.FailFlags[g]},
  };
  for (const auto& v : values) {
    // The kHz cell already took sub-item 0, so the six values follow it; using the returned index
    // keeps each flag on its own text.
    const int index = item->AddSubItem(Cell(v.text));
    item->SetSubItemImage(index, v.failed);
  }
}

// Hides or shows label, edit and unit together. A number the form has no control for is passed
// over.
void ShowRow(TSysParamForm& form, int label, int edit, int unit, bool visible) {
  if (gui::StaticText* l = form.StaticText(label)) l->SetVisible(visible);
  if (gui::Edit* e = form.Edit(edit)) e->SetVisible(visible);
  if (gui::StaticText* u = form.StaticText(unit)) u->SetVisible(visible);
}

// The decoder of type 11 as the dispatcher calls it. Every record decodes;
// a window that cannot be created is reported (error 24) by the opener.
bool DecodeAdsl2Result() {
  // The texts must be ready before the window opens, since its fillers only copy them. The
  // opener's result is dropped, so a failed window still counts as decoded.
  PrepareAdsl2Result(FullToneRangeSwitch == 1);
  OpenAdsl2ResultForm();
  return true;
}

}  // namespace

void AddAdsl2ToneRow(gui::ListView& list, const Adsl2ResultArea& a, int k) { AddToneItem(list, a, k, true, true); }
void AddAdsl2DownstreamRow(gui::ListView& list, const Adsl2ResultArea& a, int k) {
  AddToneItem(list, a, k, true, false);
}
void AddAdsl2UpstreamRow(gui::ListView& list, const Adsl2ResultArea& a, int k) {
  AddToneItem(list, a, k, false, true);
}
void AddAdsl2LossRow(gui::ListView& list, const Adsl2ResultArea& a, int k) { AddToneItem(list, a, k, false, false); }

void FillAdsl2ResultList(TResAdsl2Form& form, const Adsl2ResultArea& a) {
  gui::ListView& list = form.ListView;
  // Rows are only appended, so a list that is filled again must be emptied by the caller. A page
  // other than 1 or 2 adds nothing.
  if (a.Page == 1) {
    for (int k = 0; k < kAdsl2Tones; ++k) {
      switch (Adsl2ToneRow(a, FullToneRangeSwitch == 1, k)) {
        case Adsl2RowKind::Tone: AddAdsl2ToneRow(list, a, k); break;
        case Adsl2RowKind::Downstream: AddAdsl2DownstreamRow(list, a, k); break;
        case Adsl2RowKind::Upstream: AddAdsl2UpstreamRow(list, a, k); break;
        case Adsl2RowKind::Loss: AddAdsl2LossRow(list, a, k); break;
        case Adsl2RowKind::None: break;
      }
    }
  } else if (a.Page == 2) {
    // Two limits apply: the count from the slot and the size of the grid arrays. First 4 and count
    // 3 give rows 4, 5 and 6, but never an index past the arrays.
    for (int g = a.GridFirst; g < a.GridFirst + a.GridCount && g < kAdsl2GridPoints; ++g) AddGridRow(list, a, g);
  }
}

void ShowAdsl2Verdict(TResAdsl2Form& form, const Adsl2ResultArea& a) {
  // Only the value 1 passes; any other verdict shows as FAIL.
  form.ShowVerdict(a.Verdict == 1, kPass, kFail);
}

void FillAdsl2Summary(TResAdsl2Form& form, const Adsl2ResultArea& a) {
  // Only 0 turns the rate red. The colour is set in both cases, so black returns when a form that
  // showed a failure is filled again.
  form.Edit9.SetFontColor(a.DsRateVerdict == 0 ? gui::clRed : gui::clBlack);
  form.Edit9.SetText(Cell(a.DsCapacityText));
  form.Edit10.SetFontColor(a.UsRateVerdict == 0 ? gui::clRed : gui::clBlack);
  form.Edit10.SetText(Cell(a.UsCapacityText));
  form.Edit11.SetText(Cell(a.DsWidebandNoiseText));
  form.Edit12.SetText(Cell(a.UsWidebandNoiseText));
}

void FillSysAdsl2Form(TSysAdsl2Form& form) {
  // The labels are set even when no slot is current; the edits then keep what they held.
  form.SetSysParamLabels();
  const Adsl2ResultArea* a = ActiveAdsl2Area();
  if (!a) return;
  FillToneSysEdits(form, *a);
  if (a->Adsl2SystemCode != kCodeWithPsd) {
    // The dialog is shared between results, so rows that an earlier result made visible must be
    // hidden here, not just left unfilled.
    ShowRow(form, 20, 19, 21, false);
    ShowRow(form, 22, 20, 23, false);
    ShowRow(form, 24, 21, 25, false);
    return;
  }
  ShowRow(form, 20, 19, 21, true);
  SetParamEdit(form.Edit(19), Cell(a->TovaValueText));
  // This row appears only when the tone equals the last upstream tone. With an upstream end at 63,
  // a tone of 63 shows it and 62 hides it.
  const bool adlu = a->AdluTone == static_cast<int>(a->UsLastTone);
  ShowRow(form, 24, 21, 25, adlu);
  if (adlu) SetParamEdit(form.Edit(21), Cell(a->AdluToneText));
  const int level = Adsl2VersionLevel();
  // Level 0 hides the row, level 1 shows the fixed text and level 2 the text from the slot.
  ShowRow(form, 22, 20, 23, level != 0);
  if (level == 1) SetParamEdit(form.Edit(20), kMusBeforeLevels);
  if (level == 2) SetParamEdit(form.Edit(20), Cell(a->MusLevelText));
}

void FillCabAdsl2Form(TCabAdsl2Form& form) {
  form.SetCabParamLabels();
  const Adsl2ResultArea* a = ActiveAdsl2Area();
  if (!a) return;
  FillToneCabEdits(form, *a);
}

void ShowSysAdsl2Form() {
  // Leaving before the commands are disabled matters: past that point only the ShellUpdateCommands
  // call after the dialog brings them up to date again.
  if (!SysAdsl2Form) return;
  ViewDisableCommands();
  FillSysAdsl2Form(*SysAdsl2Form);
  SysAdsl2Form->ShowModal();
  ShellUpdateCommands();
}

void ShowCabAdsl2Form() {
  if (!CabAdsl2Form) return;
  // Commands stay disabled while the modal dialog runs, so this call and the update after
  // ShowModal must remain a pair.
  ViewDisableCommands();
  FillCabAdsl2Form(*CabAdsl2Form);
  CabAdsl2Form->ShowModal();
  ShellUpdateCommands();
}

bool OpenAdsl2ResultForm() {
  // The opener calls this function to create the window. The slot it is handed goes unused, as the
  // form is filled separately.
  return OpenAutoResultWindow({[](AutoResultSlot&) -> AutoResultView* { return CreateResultForm<TResAdsl2Form>(); },
                               HeaderEditSet::Standard, nullptr, nullptr});
}

void InitAdsl2Views() {
  RegisterAutoDecoder(AutoTestType::Adsl2, DecodeAdsl2Result);
  // InitAdslViews makes the same call, so a program that runs both initialisers calls it twice.
  CreateParamViews();
}

}  // namespace transfer
