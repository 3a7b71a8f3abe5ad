/*
 * Gives the single-result windows their header box, caption, placement and life cycle. A window
 * does not store its slot: OwnSlot searches the slot list for the entry that holds this window,
 * and activation, closing and remark edits go through it. An edited remark goes into the slot's
 * record and sets its modified flag, which FormClose uses to ask about saving before it frees the
 * slot.
 */
#include "transfer/views/single/single_result_frame.h"

#include "common/bounded_text.h"
#include "common/lang_text.h"
#include "gui/language_charset.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/result_header.h"
#include "transfer/views/result_view_hooks.h"
#include "transfer/views/single/single_view_parts.h"
#include "transfer/views/slot_text.h"

namespace transfer {
namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kCaption{"Single Test Result", "Einzelmessungen", "Результаты однократных измерений"};
constexpr int kEditHeight = 21;
constexpr int kLabelHeight = 17;

}  // namespace

SingleResultFrame::SingleResultFrame() : gui::Form(gui::FormStyle::MDIChild) {
  SetBorderIcons(true, true, false);
  GroupBox.SetBounds(0, 0, 540, 84);
  struct Field {
    gui::StaticText& Label;
    int LabelLeft, LabelTop;
    gui::Edit& Edit;
    int EditLeft, EditTop, EditWidth;
  };
  const Field fields[] = {
      {StaticText1, 10, 14, Edit1, 65, 11, 200}, {StaticText2, 10, 37, Edit2, 65, 34, 200},
      {StaticText4, 275, 14, Edit4, 330, 11, 120}, {StaticText5, 275, 37, Edit5, 330, 34, 120},
      {StaticText3, 10, 60, Edit3, 65, 57, 465},
  };
  for (const Field& f : fields) {
    f.Label.SetAutoSize(false);
    f.Label.SetBounds(f.LabelLeft, f.LabelTop, 54, kLabelHeight);
    f.Edit.SetBounds(f.EditLeft, f.EditTop, f.EditWidth, kEditHeight);
    // Only Edit3, the remark, accepts input; the other fields just display the record.
    f.Edit.SetReadOnly(&f.Edit != &Edit3);
    f.Label.SetFocusControl(&f.Edit);
  }
  Edit3.SetMaxLength(kRemarkLength);
  // Centred below the box: (540 - 75) / 2 gives a left edge of 232. Derived windows may move the
  // button.
  CloseButton.SetBounds((GroupBox.Width() - 75) / 2, 0, 75, 25);
  CloseButton.SetDefault(true);
  CloseButton.SetCancel(true);
  OnActivate = [this](gui::Component*) { FormActivate(); };
  OnClose = [this](gui::Component*, gui::CloseAction& action) { FormClose(action); };
  CloseButton.OnClick = [this](gui::Component*) { CloseButtonClick(); };
  Edit3.OnChange = [this](gui::Component*) { Edit3Change(); };
  // Shown last, once the handlers are in place. An activation that arrives before a slot holds
  // this window finds no slot and returns; CompleteOpening makes up for it.
  SetVisible(true);
}

// The order matters: captions are set for the current language, then labels are widened to fit
// them, then edits are placed by the new label widths. A null test name counts as empty.
void SingleResultFrame::SetUpFrame(const SingleResultSlot& slot, const std::string& captionSuffix) {
  SetCharset(gui::LanguageCharset());
  Edit3.SetMaxLength(kRemarkLength);
  SetCaption(std::string(GetLangText(kCaption)) + ": " + (slot.TestName ? slot.TestName : "") + captionSuffix);
  ShowHeaderCaptions(StaticText1, StaticText2, StaticText3, StaticText4, StaticText5, CloseButton);
  // A label longer in this language ("Bemerkung") widens and moves its edit.
  for (gui::StaticText* label : {&StaticText1, &StaticText2, &StaticText3, &StaticText4, &StaticText5}) {
    WidenToCaption(*label);
  }
  // The numbers are the left edges the constructor gave the edits.
  FitEditsRightOfLabels({{&StaticText1, &Edit1, 65},
                         {&StaticText2, &Edit2, 65},
                         {&StaticText3, &Edit3, 65},
                         {&StaticText4, &Edit4, 330},
                         {&StaticText5, &Edit5, 330}});
}

void SingleResultFrame::PlaceInMainForm(int width, int height, int topOffset) {
  PlaceFormInMainForm(*this, width, height, topOffset);
}

void SingleResultFrame::SetHeaderEdits(const ResultHeaderTexts& header) {
  Edit1.SetText(SlotText(header.ObjectText));
  Edit2.SetText(SlotText(header.OperatorText));
  Edit3.SetText(SlotText(header.RemarkText));
  Edit4.SetText(SlotText(header.DateText));
  Edit5.SetText(SlotText(header.TimeText));
}

// Repeats the activation work for a window that is already active, which by now can find its slot.
void SingleResultFrame::CompleteOpening() {
  if (Active()) FormActivate();
}

// Returns null when no slot holds this window, so callers must check. The result does not depend
// on which slot is currently active.
SingleResultSlot* SingleResultFrame::OwnSlot() const {
  for (int i = 0; i < SingleSlots.Count(); ++i) {
    SingleResultSlot* slot = SingleSlots.At(i);
    if (SingleResultWindow(*slot) == this) return slot;
  }
  return nullptr;
}

void SingleResultFrame::FormActivate() {
  if (ExitingFlag) return;
  // Makes this window's slot the active one before its record is activated.
  FindSingleSlotByWindow(this);
  const SingleResultSlot* slot = OwnSlot();
  if (!slot) return;
  ActivateResultRecord(slot->Record);
}

// The window is freed unless the user keeps it open. During program exit there is no question and
// the slot is not released here.
void SingleResultFrame::FormClose(gui::CloseAction& action) {
  action = gui::CloseAction::Free;
  // Messages must not run while the window is torn down.
  if (ExitingFlag) {
    ShellShowBusyState(kBusyIdle);
    return;
  }
  FindSingleSlotByWindow(this);
  // The question is about this window's result, whichever result
  // CurrentRecord holds.
  const SingleResultSlot* slot = OwnSlot();
  // An answer of 1 cancels the close, and window and slot stay as they were. A window without a
  // slot passes 0, meaning unmodified.
  if (ViewAskSaveModified(slot ? slot->ModifiedFlag : 0) == 1) {
    action = gui::CloseAction::None;
    return;
  }
  // ActiveSingleSlot refers to this window's slot because of the lookup above. The slot pointer
  // must not be used after this call.
  if (slot) FreeSingleSlot(ActiveSingleSlot);
  ShellShowBusyState(kBusyIdle);
}

void SingleResultFrame::CloseButtonClick() {
  // Posted, so that the close runs after the click has been handled.
  gui::PostMessage(this, gui::WM_CLOSE, 0, 0);
}

// Without a slot there is no record to write to, so the change is ignored.
void SingleResultFrame::Edit3Change() {
  SingleResultSlot* slot = OwnSlot();
  if (!slot) return;
  StoreRemark(slot->Record, Edit3.Text());
  slot->ModifiedFlag = 1;
}

}  // namespace transfer
