/*
 * Decodes Tova results, opens their window and copies the area's ready texts into its list and
 * parameter panels. InitTovaViews registers one decoder for both test types; on a record it
 * prepares the result first and then opens the window. The access level lives in the result area,
 * is set to 0 for a new window and is read back for the shell. Both fillers take the area from the
 * form and do nothing without one.
 */
#include "transfer/views/auto/tova_views.h"

#include <cstring>
#include <string>

#include "transfer/decode/result_dispatcher.h"
#include "transfer/shell/neighbour_services.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/password_form.h"
#include "transfer/views/auto/res_tova_form.h"
#include "transfer/views/result_header.h"

namespace transfer {

namespace {

// Reads at most N characters, so a cell filled to its last byte without a terminator still ends in
// time. N comes from the array type, so a plain pointer does not compile here.
template <size_t N>
std::string Cell(const char (&cell)[N]) {
  return std::string(cell, strnlen(cell, N));
}

// Pairs an edit's number with a text inside the result area. The text is only pointed to, so an
// entry must not outlive the area.
struct PanelText {
  int Edit;
  const char* Text;
};

// A new window starts locked.
void PrepareTovaWindow(AutoResultSlot& slot, AutoResultView&) {
  if (auto* a = dynamic_cast<TovaResultArea*>(slot.TypeArea.get())) a->AccessLevel = 0;
}

// The opener's answer is dropped: the record counts as decoded even if no window came up.
bool DecodeTovaResult() {
  PrepareTovaResult();
  OpenTovaResultForm();
  return true;
}

// Without an active Tova area the answer is 0, the same as for a locked window.
int ActiveAccessLevel() {
  const TovaResultArea* a = ActiveTovaArea();
  return a ? a->AccessLevel : 0;
}

}  // namespace

void FillTovaResultList(TResTovaForm& form) {
  const TovaResultArea* a = form.OwnTova();
  if (!a) return;
  const TovaSpan span = TovaListSpan(*a);
  // The span is a start and a count: First 5 and Count 3 give tones 5, 6 and 7, and Count 0 adds
  // no row. The same index serves all the text arrays. Rows are only appended, so a refill needs
  // the list emptied first.
  for (int i = span.First; i < span.First + span.Count; ++i) {
    gui::ListItem* item = form.ListView.AddItem();
    item->SetCaption(Cell(a->ToneNumberTexts[i]));
    item->SetImageIndex(-1);
    for (const std::string& text : {Cell(a->ToneFreqTexts[i]), Cell(a->MeasuredLoss.Texts[i]),
                                    Cell(a->ExtrapolatedLoss.Texts[i]), Cell(a->TovaNoise.Texts[i])}) {
      const int index = item->AddSubItem(text);
      item->SetSubItemImage(index, -1);
    }
  }
}

void FillTovaPanels(TResTovaForm& form) {
  const TovaResultArea* a = form.OwnTova();
  if (!a) return;
  const PanelText type13[] = {
      {100, a->ModelA.Text},         {101, a->ModelB.Text},         {102, a->ModelC.Text},
      {103, a->MinSnr.Text},         {104, a->TxLevel.Text},        {105, a->LimitTone.Text},
      {106, a->TillMax.Text},        {107, a->TillSnr.Text},        {108, a->LossAtLimitText},
      {109, a->LossAtSnrText},       {110, a->LossBelowLimit.Text}, {111, a->LossAtLimit.Text},
      {112, a->LossAboveLimit.Text}, {113, a->TovaAtLimit.Text},    {114, a->TovaValue.Text},
  };
  // The number, not the position, picks the edit, so 219 can stand beside 200. Some values, such
  // as LimitTone and TovaValue, are in both tables and go to an edit on each panel.
  const PanelText type14[] = {
      {200, a->FreqMin.Text},      {219, a->FreqMax.Text},      {201, a->FreqStep.Text},
      {202, a->OrigMax.Text},      {203, a->LimitTone.Text},    {204, a->LossAtLimitText},
      {205, a->TovaValue.Text},    {206, a->ModelA.Text},       {207, a->ModelB.Text},
      {208, a->ModelC.Text},       {209, a->AutoTova.Text},     {210, a->FitFreqs[0].Text},
      {211, a->FitLosses[0].Text}, {212, a->FitFreqs[1].Text},  {213, a->FitLosses[1].Text},
      {214, a->FitFreqs[2].Text},  {215, a->FitLosses[2].Text}, {216, a->FitA.Text},
      {217, a->FitB.Text},         {218, a->FitC.Text},
  };
  // Visibility is read here, so the panels must be shown or hidden before this runs, and it must
  // run again after a change. Each number must be one the form has, since the pointer is used
  // directly.
  for (const PanelText& t : type13) form.Edit(t.Edit)->SetText(form.OtherPanel.Visible() ? t.Text : "");
  for (const PanelText& t : type14) form.Edit(t.Edit)->SetText(form.OtherPanel2.Visible() ? t.Text : "");
}

bool OpenTovaResultForm() {
  return OpenAutoResultWindow({[](AutoResultSlot&) -> AutoResultView* { return CreateResultForm<TResTovaForm>(); },
                               HeaderEditSet::Quick, PrepareTovaWindow, nullptr});
}

void InitTovaViews() {
  RegisterAutoDecoder(AutoTestType::Tova, DecodeTovaResult);
  RegisterAutoDecoder(AutoTestType::Tova2, DecodeTovaResult);
  Services.TovaAccessLevel = ActiveAccessLevel;
  CreatePasswordForm();
}

}  // namespace transfer
