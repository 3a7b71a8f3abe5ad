#include "transfer/report/section_cells.h"

#include "transfer/report/report_lines.h"
#include "transfer/shell/shell_state.h"

namespace transfer {

const common::MultiLangText kResultHeading{"Result", "Ergebnis", "Результат"};

std::string_view BlankCell() { return OutputMode == kOutputCsv ? "" : " "; }

void PrintCells(ReportEngine& engine, const std::vector<ReportCell>& cells) {
  bool any = false;
  for (const ReportCell& cell : cells) any = any || cell.Present;
  if (!any) return;
  engine.SetLine("");
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) engine.AppendLine("\t");
    if (cells[i].Present) {
      engine.AppendLine(cells[i].Text);
    } else if (i + 1 < cells.size()) {
      engine.AppendLine(BlankCell());
    }
  }
  engine.PrintLine(4);
}

void PrintListItem(ReportEngine& engine, const gui::ListItem& item, std::string_view lead) {
  engine.SetLine(lead);
  engine.AppendLine(item.Caption());
  engine.AppendLine("\t");
  for (const std::string& sub : item.SubItems()) {
    engine.AppendLine(sub);
    engine.AppendLine("\r\n");
  }
  ListRowToLine(engine);
  engine.PrintLine(4);
}

}  // namespace transfer
