#include "transfer/views/result_header.h"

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
  ViewShowComment(comment);
  CurrentRecord = copy;
  SetActiveGraphWindow(GraphWindowKind::None);
  ShellUpdateCommands();
}

}  // namespace transfer
