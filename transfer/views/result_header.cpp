/*
 * Header work shared by result windows: captions in the current language, widths that follow the
 * text, and the hand-over of a record to CurrentRecord. The fitting functions read label widths as
 * they stand, so they belong after the captions are set. StoreRemark and ActivateResultRecord both
 * write CurrentRecord, the first only its remark field, the second the whole record.
 */
#include "transfer/views/result_header.h"

#include <algorithm>

#include "common/bounded_text.h"
#include "common/lang_text.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/result_view_hooks.h"

namespace transfer {
namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kClose{"Close", "Abbrechen", "Закрыть"};
const MultiLangText kObject{"Object", "Objekt", "Объект"};
const MultiLangText kOperator{"Operator", "Anwender", "Оператор"};
const MultiLangText kRemark{"Remark", "Bemerkung", "Замечани"};
const MultiLangText kDate{"Date", "Datum", "Дата"};
const MultiLangText kTime{"Time", "Zeit", "Время"};

}  // namespace

void FitEditsRightOfLabels(const std::vector<LabelledEdit>& rows) {
  for (const LabelledEdit& row : rows) {
    int widest = 0;
    for (const LabelledEdit& other : rows) {
      if (other.label->Left() == row.label->Left()) widest = std::max(widest, other.label->Width());
    }
    const int right = row.edit->Left() + row.edit->Width();
    // The start is taken from editLeft, not from the present Left, so a later call with shorter
    // labels moves the edit back. With labels at 8 that are 40 and 62 wide, an edit designed for
    // 70 starts at 73.
    const int left = std::max(row.editLeft, row.label->Left() + widest + 3);
    row.edit->SetBounds(left, row.edit->Top(), right - left, row.edit->Height());
  }
}

// Auto-sizing is on just long enough to read the caption's width. Position and height are saved
// first and set again afterwards, and the label never gets narrower than it was.
void WidenToCaption(gui::StaticText& label) {
  const int left = label.Left(), top = label.Top(), width = label.Width(), height = label.Height();
  label.SetAutoSize(true);
  const int needed = label.Width();
  label.SetAutoSize(false);
  label.SetBounds(left, top, std::max(width, needed), height);
}

void ShowHeaderCaptions(gui::StaticText& object, gui::StaticText& operatorLabel, gui::StaticText& remark,
                        gui::StaticText& date, gui::StaticText& time, gui::Button& close) {
  object.SetCaption(GetLangText(kObject));
  operatorLabel.SetCaption(GetLangText(kOperator));
  remark.SetCaption(GetLangText(kRemark));
  date.SetCaption(GetLangText(kDate));
  time.SetCaption(GetLangText(kTime));
  close.SetCaption(GetLangText(kClose));
}

void StoreRemark(ResultRecord& copy, std::string remark) {
  if (remark.size() > static_cast<size_t>(kRemarkLength)) remark.resize(kRemarkLength);
  common::WriteFixedText(copy.data() + rec::kRemark, rec::kRemarkSize, remark.c_str());
  common::WriteFixedText(CurrentRecord.data() + rec::kRemark, rec::kRemarkSize, remark.c_str());
}

void ActivateResultRecord(const ResultRecord& copy) {
  char comment[rec::kCommentSize];
  common::ReadFixedText(copy.data() + rec::kComment, rec::kCommentSize, comment, sizeof comment);
  // The text lives in a local buffer, so the pointer is valid only during this call.
  ViewShowComment(comment);
  CurrentRecord = copy;
  SetActiveGraphWindow(GraphWindowKind::None);
  ShellUpdateCommands();
}

}  // namespace transfer
