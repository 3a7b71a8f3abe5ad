/*
 * Copies the ready texts of a UK result into the result window and the two parameter dialogs, and
 * opens them. The decoder prepares the result and opens its window, whose starting page is chosen
 * from the pages that have data. The list and summary fillers get the area and a line kind from
 * the caller, while the system dialog looks up the active area itself. The dialogs are long-lived
 * objects held in global pointers, so their fillers set each state anew at every showing.
 * InitUkViews must run before any of this can be reached through the dispatcher.
 */
#include "transfer/views/auto/uk_views.h"

#include <cstring>
#include <string>

#include "common/bounded_text.h"
#include "common/lang_text.h"
#include "transfer/decode/curve_texts.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/decode/uk_texts.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/auto/cab_uk_form.h"
#include "transfer/views/auto/res_uk40_form.h"
#include "transfer/views/auto/sys_param_forms.h"
#include "transfer/views/result_header.h"
#include "transfer/views/result_view_hooks.h"

namespace transfer {

namespace {

using common::GetLangText;

const common::MultiLangText kPass{"PASS", "Eingeh.", "СООТВ"};
const common::MultiLangText kFail{"FAIL", "Überschr.", "НЕ СООТВ"};
const common::MultiLangText kKm{"km", " ", "км"};
const common::MultiLangText kM{"m", " ", "м"};

template <size_t N>
std::string Cell(const char (&cell)[N]) {
  return std::string(cell, strnlen(cell, N));
}

// Only 0 counts as failed; any other verdict stays black.
gui::Color FailColor(uint32_t verdict) { return verdict == 0 ? gui::clRed : gui::clBlack; }

// The order of the entries is the order of the columns, and k picks the same frequency in each
// curve. The two impedance curves keep their marks as floating-point numbers, so they are compared
// with 1.0f to get an image index of 1 or 0; the other marks are used as they are.
void AddLineRow(gui::ListItem& item, const UkLine& l, int k) {
  const struct {
    const char (&text)[8];
    int mark;
  } values[] = {
      {l.UkLoss.Texts[k], l.UkLoss.Marks[k]},
      {l.TotalLoss.Texts[k], l.TotalLoss.Marks[k]},
      {l.UkImpedanceMaster.Texts[k], l.UkImpedanceMaster.Marks[k] == 1.0f ? 1 : 0},
      {l.UkImpedanceSlave.Texts[k], l.UkImpedanceSlave.Marks[k] == 1.0f ? 1 : 0},
      {l.UkReturnLossMaster.Texts[k], l.UkReturnLossMaster.Marks[k]},
      {l.UkReturnLossSlave.Texts[k], l.UkReturnLossSlave.Marks[k]},
      {l.UkBalanceMaster.Texts[k], l.UkBalanceMaster.Marks[k]},
      {l.UkBalanceSlave.Texts[k], l.UkBalanceSlave.Marks[k]},
  };
  // The inner call runs first and returns the new column's index, which the outer call needs to
  // set its image.
  for (const auto& v : values) item.SetSubItemImage(item.AddSubItem(Cell(v.text)), v.mark);
}

void AddCrosstalkRow(gui::ListItem& item, const UkResultArea& a, int k) {
  for (const UkCurve<uint8_t, 7>* c : {&a.UkFextMaster, &a.UkFextSlave, &a.UkNextMaster, &a.UkNextSlave}) {
    item.SetSubItemImage(item.AddSubItem(Cell(c->Texts[k])), c->Marks[k]);
  }
}

// The decoder of type 12 as the dispatcher calls it. Every record decodes;
// a window that cannot be created is reported (error 24) by the opener.
bool DecodeUkResult() {
  PrepareUkResult();
  OpenUkResultForm();
  return true;
}

// A missing form is reported here, whereas the two parameter dialogs below just return.
// PrepareForm must come before ShowModal, which does not return until the window is closed.
void ShowUk40Form() {
  if (!ResUk40Form) {
    ShellReportError(kErrorNoMemory);
    return;
  }
  ResUk40Form->PrepareForm();
  ResUk40Form->ShowModal();
}

}  // namespace

void FillUkResultList(TResUkForm& form, const UkResultArea& a, int line) {
  // Keeps Lines[line] below within its two entries; 2 never reaches it, as it selects the
  // crosstalk row.
  if (line < 0 || line > 2) return;
  for (int k = 0; k < kUkFrequencies; ++k) {
    // Skipped frequencies leave no gap, so a row's number is not its k: with limits only at 0 and
    // 3, the second row shows frequency 3.
    if (a.AnyLimit[k] != 1) continue;
    gui::ListItem* item = form.ListView.AddItem();
    item->SetCaption(Cell(a.UkFreqAxisTexts[k]));
    item->SetImageIndex(-1);
    if (line == 2) {
      AddCrosstalkRow(*item, a, k);
    } else {
      AddLineRow(*item, a.Lines[line], k);
    }
  }
}

void ShowUkVerdict(TResUkForm& form, const UkResultArea& a) {
  form.ShowVerdict(a.Verdict == 1, kPass, kFail);
}

void FillUkSummary(TResUkForm& form, const UkResultArea& a, int line) {
  // Null for the crosstalk page and for any number out of range, which sends both blocks below to
  // their blanks.
  const UkLine* l = line == 0 || line == 1 ? &a.Lines[line] : nullptr;
  if (l && l->ConductorResistance.Present == 1) {
    // The verdict is stored with the plain resistance but colours Edit101, which shows the
    // corrected one.
    form.Edit101.SetFontColor(FailColor(l->ConductorResistance.Verdict));
    form.Edit100.SetText(Cell(l->ConductorResistance.Text));
    form.Edit101.SetText(Cell(l->ConductorResistanceCorrected.Text));
  } else {
    form.Edit100.SetText(common::kBlankText);
    form.Edit101.SetText(common::kBlankText);
  }
  if (l && l->UkNoiseMaster.Present == 1) {
    form.Edit200.SetFontColor(FailColor(l->UkNoiseMaster.Verdict));
    form.Edit201.SetFontColor(FailColor(l->UkNoiseSlave.Verdict));
    form.Edit200.SetText(Cell(l->UkNoiseMaster.Text));
    form.Edit201.SetText(Cell(l->UkNoiseSlave.Text));
  } else {
    form.Edit200.SetText(common::kBlankText);
    form.Edit201.SetText(common::kBlankText);
  }
}

void FillSysUkForm(TSysUkForm& form) {
  // The labels are set before the area is looked up, so the dialog has them even when no UK result
  // is active.
  form.SetSysParamLabels();
  const UkResultArea* a = ActiveUkArea();
  if (!a) return;
  const struct {
    int edit;
    std::string text;
  } edits[] = {{7, Cell(a->WireResistanceMaxText)}, {1, Cell(a->LoadingCoilCountText)},
               {2, Cell(a->LoadingCoilResistanceText)}, {4, Cell(a->GroundTemperatureText)},
               {5, Cell(a->LineImpedanceText)}, {6, Cell(a->FilterText)}};
  for (const auto& e : edits) {
    if (gui::Edit* edit = form.Edit(e.edit)) edit->SetText(e.text);
  }
  // Sized for any impedance word and for every filter name.
  if (gui::Edit* edit = form.Edit(5)) edit->SetLongestText(kWidestWordText);
  if (gui::Edit* edit = form.Edit(6)) edit->SetLongestText(WidestFilterText());
  char length[16];
  // Exactly 1000 still shows as "1000" in metres, while 1500 shows as "1.50" in kilometres. The
  // unit caption further down uses the same flag, so number and unit cannot disagree.
  const bool km = a->CableLength > 1000.0f;
  common::FormatText(length, sizeof length, km ? "%.2f" : "%.0f", km ? a->CableLength * 0.001 : a->CableLength);
  if (gui::Edit* edit = form.Edit(3)) edit->SetText(length);
  if (gui::StaticText* unit = form.StaticText(6)) unit->SetCaption(GetLangText(km ? kKm : kM));
  // The visibility is set both ways, since the same dialog may have shown a result of the other
  // kind before. The label numbers do not follow the edit numbers: labels 1, 3 and 4 go with edits
  // 1 and 2.
  const bool coils = a->UkSystemCode == kUkCodeWithCoils;
  for (int label : {1, 3, 4}) {
    if (gui::StaticText* s = form.StaticText(label)) s->SetVisible(coils);
  }
  for (int edit : {1, 2}) {
    if (gui::Edit* e = form.Edit(edit)) e->SetVisible(coils);
  }
}

void FillCabUkForm(TCabUkForm& form) {
  // The page must be set before ShowCablePage is called. Each opening thus starts at page 1,
  // whatever page was left last time.
  form.CablePage = 1;
  form.ShowCablePage();
}

// The null test comes before the commands are disabled, because an early return after that would
// leave them off. ShowModal returns once the dialog is closed, and only then are the commands
// updated.
void ShowSysUkForm() {
  if (!SysUkForm) return;
  ViewDisableCommands();
  FillSysUkForm(*SysUkForm);
  SysUkForm->ShowModal();
  ShellUpdateCommands();
}

// Keeps the same order as ShowSysUkForm, for the same reasons.
void ShowCabUkForm() {
  if (!CabUkForm) return;
  ViewDisableCommands();
  FillCabUkForm(*CabUkForm);
  CabUkForm->ShowModal();
  ShellUpdateCommands();
}

bool OpenUkResultForm() {
  return OpenAutoResultWindow({[](AutoResultSlot&) -> AutoResultView* { return CreateResultForm<TResUkForm>(); },
                               HeaderEditSet::Standard,
                               [](AutoResultSlot& slot, AutoResultView&) {
                                 auto* a = dynamic_cast<UkResultArea*>(slot.TypeArea.get());
                                 if (!a) return;
                                 // Takes the first page present, trying 1 and then 2. Page 3 is
                                 // not tested, so it is also the choice when no page has data.
                                 a->Page = a->PagePresent(1) ? 1 : a->PagePresent(2) ? 2 : 3;
                               },
                               nullptr});
}

void InitUkViews() {
  RegisterAutoDecoder(AutoTestType::Uk, DecodeUkResult);
  ShowUk40Result = ShowUk40Form;
  CreateParamViews();
  // Each form is created only while its pointer is null, so a repeated call does not replace an
  // existing one.
  if (!CabUkForm) CabUkForm = CreateResultForm<TCabUkForm>();
  if (!ResUk40Form) ResUk40Form = CreateResultForm<TResUk40Form>();
}

}  // namespace transfer
