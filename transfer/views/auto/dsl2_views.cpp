/*
 * Fills the result window and the parameter dialogs of the two-pair DSL test and ties the test
 * type to its decoder. InitDsl2Views registers DecodeDsl2Result, which prepares each result and
 * then opens its window. The window fillers get the result area as an argument, while the dialog
 * fillers look up the active area themselves and must cope with finding none.
 */
#include "transfer/views/auto/dsl2_views.h"

#include <algorithm>
#include <string>

#include "transfer/decode/result_dispatcher.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/cab_param_forms.h"
#include "transfer/views/auto/dsl1_views.h"
#include "transfer/views/auto/sys_param_forms.h"
#include "transfer/views/result_header.h"
#include "transfer/views/slot_text.h"

namespace transfer {

namespace {


// A null edit is skipped, so callers can pass on a looked-up control unchecked.
void SetEdit(gui::Edit* edit, const std::string& text) {
  if (edit) edit->SetText(text);
}

// The decoder of type 3 as the dispatcher calls it. Every record decodes;
// a window that cannot be created is reported by the opener.
bool DecodeDsl2Result() {
  PrepareDsl2Result();
  OpenDsl2ResultForm();
  return true;
}

}  // namespace

void ShowDsl2Verdict(TResDsl2Form& form, const Dsl2ResultArea& a) { ShowDslVerdict(form, a.Verdict); }

void FillDsl2Summary(TResDsl2Form& form, const Dsl2ResultArea& a) {
  if (a.Page == 1 || a.Page == 3) {
    FillDslLineSummary(form, a.Lines[a.Page == 3 ? 1 : 0]);
  } else if (a.Page == kPairCrosstalkPage) {
    form.Edit17.SetText(SlotText(a.NextMasterAverage.Text));
    form.Edit18.SetText(SlotText(a.NextSlaveAverage.Text));
    form.Edit19.SetText(SlotText(a.FextMasterAverage.Text));
    form.Edit20.SetText(SlotText(a.FextSlaveAverage.Text));
  }
}

// On the line pages the argument, not the page number, picks the curves: 1 gives Lines[1], any
// other value Lines[0]. The crosstalk page ignores it.
void FillDsl2ResultList(TResDsl2Form& form, const Dsl2ResultArea& a, int line) {
  const DslSystem& s = a.System;
  if (a.Page == 1 || a.Page == 3) {
    FillDslLineList(form.ListView, s, a.Lines[line == 1 ? 1 : 0]);
    return;
  }
  if (a.Page != kPairCrosstalkPage) return;
  // A band that runs past kDslPoints is cut there, so no row is made for a point at or beyond it.
  const int end = std::min(s.BandStart + s.BandCount, kDslPoints);
  for (int k = s.BandStart; k < end; ++k) {
    gui::ListItem* item = form.ListView.AddItem();
    item->SetCaption(SlotText(s.FreqAxisTexts[k]));
    item->SetImageIndex(-1);
    for (const CrosstalkCurve* c : {&a.FextMaster, &a.FextSlave, &a.NextMaster, &a.NextSlave}) {
      const int index = item->AddSubItem(SlotText(c->Texts[k]));
      item->SetSubItemImage(index, c->FailFlags[k]);
    }
  }
}

void FillSysDsl2Form(TSysParamForm& form) {
  const Dsl2ResultArea* a = ActiveDsl2Area();
  FillDslSysForm(form, a ? &a->System : nullptr);
}

void FillCabDsl2Form(TCabParamForm& form) {
  const Dsl2ResultArea* a = ActiveDsl2Area();
  FillDslCabForm(form, a ? &a->System : nullptr);
  // Without an active area the shared filler has still run, with null; only the minima are left
  // alone.
  if (!a) return;
  for (int r = 0; r < kLimitRows; ++r) {
    // Row 2, for example, goes to edits 142 and 162.
    SetEdit(form.Edit(140 + r), SlotText(a->NextMin.Texts[r]));
    SetEdit(form.Edit(160 + r), SlotText(a->FextMin.Texts[r]));
  }
}

void ShowSysDsl2Form() { ShowDslParamView<TSysParamForm>(SysDsl2Form, FillSysDsl2Form); }
void ShowCabDsl2Form() { ShowDslParamView<TCabParamForm>(CabDsl2Form, FillCabDsl2Form); }

bool OpenDsl2ResultForm() {
  return OpenAutoResultWindow({[](AutoResultSlot&) -> AutoResultView* { return CreateResultForm<TResDsl2Form>(); },
                               HeaderEditSet::Standard, nullptr, nullptr});
}

void InitDsl2Views() {
  RegisterAutoDecoder(AutoTestType::Dsl2, DecodeDsl2Result);
  CreateParamViews();
}

}  // namespace transfer
