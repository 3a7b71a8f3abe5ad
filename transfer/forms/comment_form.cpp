/*
 * Moves four texts between fixed-size fields of CurrentRecord and the controls, and keeps the
 * active slot's modified flag in step with the editing. EditResultComment sets the order: Prepare
 * notes the flag and loads the texts, the dialog runs, and only Ok stores them. The flag is set at
 * the first edit, not at Ok, which is why Cancel has to put the noted value back.
 */
#include "transfer/forms/comment_form.h"

#include <algorithm>
#include <iterator>

#include "common/bounded_text.h"
#include "common/lang_text.h"
#include "gui/language_charset.h"
#include "transfer/forms/main_form.h"
#include "transfer/forms/startup_forms.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/result_operations.h"

namespace transfer {
namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kCaption{"Auxilliary information", "Weitere Informationen", "Дополнительная информация"};
const MultiLangText kCustomerName{"Customer name", "Kundenname", "Имя заказчика"};
const MultiLangText kLocation{"Location of test", "Messort", "Место измерения"};
const MultiLangText kObject{"Object under test", "Messobjekt", "Объект измерения"};
const MultiLangText kCommentWord{"Comment", "Kommentar", "Комментарий"};
const MultiLangText kOk{"Ok"};
const MultiLangText kCancel{"Cancel", "Abbrechen", "Отмена"};
const MultiLangText kClearAll{"Clear all", "Alles löschen", "Очистить всё"};
const MultiLangText kClearComment{"Clear comment", "Kommentar löschen", "Очистить комментарий"};

constexpr int kCommentMaxLength = 1024;
constexpr int kInfoMaxLength = 80;

// The string is first made as large as the field so that it can serve as the read buffer, then cut
// to the length that was read.
std::string FieldText(size_t offset, size_t size) {
  std::string text(size, '\0');
  const size_t n = common::ReadFixedText(CurrentRecord.data() + offset, size, text.data(), size);
  text.resize(n);
  return text;
}

}  // namespace

TCommentForm::TCommentForm() {
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBorderIcons(true, false, false);
  SetBounds(0, 0, 520, 460);
  CustomerNameLabel.SetBounds(16, 16, 140, 20);
  CustomerNameEdit.SetBounds(160, 12, 330, 24);
  LocationLabel.SetBounds(16, 48, 140, 20);
  LocationEdit.SetBounds(160, 44, 330, 24);
  ObjectLabel.SetBounds(16, 80, 140, 20);
  ObjectEdit.SetBounds(160, 76, 330, 24);
  CommentLabel.SetBounds(16, 112, 140, 20);
  Memo.SetBounds(16, 134, 474, 230);
  Memo.SetScrollBars(gui::ScrollStyle::Vertical);
  Memo.SetMaxLength(kCommentMaxLength);
  CustomerNameLabel.SetFocusControl(&CustomerNameEdit);
  LocationLabel.SetFocusControl(&LocationEdit);
  ObjectLabel.SetFocusControl(&ObjectEdit);
  CommentLabel.SetFocusControl(&Memo);
  for (gui::Edit* edit : {&CustomerNameEdit, &LocationEdit, &ObjectEdit}) {
    edit->SetMaxLength(kInfoMaxLength);
    edit->OnChange = [this](gui::Component*) { MemoChange(); };
  }
  Memo.OnChange = [this](gui::Component*) { MemoChange(); };
  OkButton.SetModalResult(gui::mrOk);
  OkButton.SetDefault(true);
  CancelButton.SetModalResult(gui::mrCancel);
  CancelButton.SetCancel(true);
  PlaceButtons();
  // Down the fields as they stand, then along the button row.
  SetTabOrder({&CustomerNameEdit, &LocationEdit, &ObjectEdit, &Memo, &OkButton, &CancelButton, &ClearAllButton,
               &ClearCommentButton});
  // An empty memo returns early, so a click without effect does not mark the result as changed.
  // The direct call of MemoChange sets the flag whether or not clearing the lines raises OnChange.
  ClearCommentButton.OnClick = [this](gui::Component*) {
    if (Memo.Text().empty()) return;
    Memo.ClearLines();
    MemoChange();
  };
  ClearAllButton.OnClick = [this](gui::Component*) {
    if (AllEmpty()) return;
    Memo.ClearLines();
    for (gui::Edit* edit : {&CustomerNameEdit, &LocationEdit, &ObjectEdit}) edit->SetText("");
    MemoChange();
  };
  CancelButton.OnClick = [this](gui::Component*) {
    // CurrentRecord still holds the texts from before the dialog, because Store runs only after
    // Ok.
    LoadFields();
    // Back to the state before the dialog: a remark changed earlier stays
    // marked, so its question before closing is not lost.
    if (uint32_t* flag = ActiveSlotModifiedFlag()) *flag = modifiedBefore_;
  };
  OnShow = [this](gui::Component*) { FormShow(); };
}

// Must run before the dialog is shown: the Cancel handler restores the flag value noted here.
void TCommentForm::Prepare() {
  SetCharset(gui::LanguageCharset());
  SetCaption(GetLangText(kCaption));
  CustomerNameLabel.SetCaption(GetLangText(kCustomerName));
  LocationLabel.SetCaption(GetLangText(kLocation));
  ObjectLabel.SetCaption(GetLangText(kObject));
  CommentLabel.SetCaption(GetLangText(kCommentWord));
  OkButton.SetCaption(GetLangText(kOk));
  CancelButton.SetCaption(GetLangText(kCancel));
  ClearAllButton.SetCaption(GetLangText(kClearAll));
  ClearCommentButton.SetCaption(GetLangText(kClearComment));
  // Placed again because the button widths depend on the captions just set.
  PlaceButtons();
  const uint32_t* flag = ActiveSlotModifiedFlag();
  modifiedBefore_ = flag ? *flag : 0;
  LoadFields();
}

void TCommentForm::PlaceButtons() {
  // The row ends under the memo's right edge. Each button keeps its designed
  // place and 100 pixels unless its caption needs more; then it grows
  // leftwards and pushes the buttons before it, 10 pixels apart.
  const struct {
    gui::Button& button;
    int left;
  } row[] = {{OkButton, 16}, {CancelButton, 136}, {ClearAllButton, 270}, {ClearCommentButton, 390}};
  // The memo's right edge is 16 + 474 = 490. If the last caption needs 150 pixels, that button
  // starts at 340 instead of 390, and the one before it must end at 330, so with 100 pixels it
  // moves from 270 to 230.
  int right = Memo.Left() + Memo.Width();
  // Runs from right to left, since the room for a button is known only once the one after it is
  // placed.
  for (auto b = std::rbegin(row); b != std::rend(row); ++b) {
    const int width = std::max(100, b->button.CaptionWidth());
    const int left = std::min(b->left, right - width);
    b->button.SetBounds(left, 380, width, 28);
    right = left - 10;
  }
}

// loading_ keeps MemoChange from taking the texts set here for edits by the user. Cancel needs
// this too, as it reloads while the dialog is still visible.
void TCommentForm::LoadFields() {
  loading_ = true;
  CustomerNameEdit.SetText(FieldText(rec::kCustomerName, rec::kInfoFieldSize));
  LocationEdit.SetText(FieldText(rec::kLocation, rec::kInfoFieldSize));
  ObjectEdit.SetText(FieldText(rec::kObjectUnderTest, rec::kInfoFieldSize));
  Memo.SetText(FieldText(rec::kComment, rec::kCommentSize));
  loading_ = false;
}

void TCommentForm::Store() {
  auto write = [](size_t offset, size_t size, const std::string& text) {
    common::WriteFixedText(CurrentRecord.data() + offset, size, text.c_str());
  };
  write(rec::kCustomerName, rec::kInfoFieldSize, CustomerNameEdit.Text());
  write(rec::kLocation, rec::kInfoFieldSize, LocationEdit.Text());
  write(rec::kObjectUnderTest, rec::kInfoFieldSize, ObjectEdit.Text());
  // Text() ends every line with CR LF; only the breaks between lines are
  // the user's, so the last one is not stored (and cannot leave a lone CR
  // at the cut).
  std::string comment = Memo.Text();
  // "A", CR LF, "B", CR LF is stored as "A", CR LF, "B". The ending goes before the cut to the
  // maximum: a single line of 1024 characters comes as 1026 and keeps all 1024, while cutting
  // first would lose two. An empty memo has nothing to remove.
  if (comment.size() >= 2) comment.resize(comment.size() - 2);
  if (comment.size() > static_cast<size_t>(kCommentMaxLength)) comment.resize(kCommentMaxLength);
  write(rec::kComment, rec::kCommentSize, comment);
}

// Looks at the controls, not at CurrentRecord, so it reflects edits that are not yet stored.
bool TCommentForm::AllEmpty() const {
  return Memo.Text().empty() && CustomerNameEdit.Text().empty() && LocationEdit.Text().empty() &&
         ObjectEdit.Text().empty();
}

// Changes count only while the dialog is visible and not loading. A null flag pointer leaves
// nothing to mark.
void TCommentForm::MemoChange() {
  if (loading_ || !Visible()) return;
  if (uint32_t* flag = ActiveSlotModifiedFlag()) *flag = 1;
}

void TCommentForm::FormShow() {
  SetCharset(gui::LanguageCharset());
  if (MainForm) CenterOver(*MainForm, 0, 20);
  CustomerNameEdit.SetFocus();
}

void EditResultComment() {
  CommentForm->Prepare();
  if (CommentForm->ShowModal() != gui::mrOk) return;
  // Store comes first, so that CurrentRecord holds the new texts when the slot is updated.
  CommentForm->Store();
  CopyCommentToActiveSlot();
}

}  // namespace transfer
