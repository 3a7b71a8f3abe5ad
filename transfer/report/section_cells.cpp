/*
 * Turns header sections, list rows and loose cells into TAB-separated report lines. The printing
 * functions build a line in the engine's buffer with SetLine and AppendLine and end it with
 * PrintLine, so one line must be finished before the next is begun. A list row's marks travel
 * apart from its text, in the engine's RowMarks, which has to be filled before the row is printed.
 */
#include "transfer/report/section_cells.h"

#include "transfer/report/report_lines.h"
#include "transfer/shell/shell_state.h"

namespace transfer {

const common::MultiLangText kResultHeading{"Result", "Ergebnis", "Результат"};
const common::MultiLangText kSummarySuffix{" (Summary)", " (Alle Teilmessungen)", " (Суммарно)"};

namespace {
const common::MultiLangText kPassVerdict{"PASS", "Eingehalten", "СООТВ"};
const common::MultiLangText kFailVerdict{"FAIL", "Nicht eingehalten", "НЕ СООТВ"};
}  // namespace

const char* VerdictText(bool pass) { return common::GetLangText(pass ? kPassVerdict : kFailVerdict); }

std::string_view BlankCell() { return OutputMode == kOutputCsv ? "" : " "; }

std::string SectionText(const gui::HeaderControl& header, int index) {
  const gui::HeaderSection* section = index < header.SectionCount() ? header.Section(index) : nullptr;
  return section ? section->Text() : std::string();
}

void PrintHeaderLine(ReportEngine& engine, const gui::HeaderControl& header, int n, std::string_view lead) {
  engine.SetLine(lead);
  // Stops at the smaller of n and the section count: n = 8 over 6 sections gives 6 texts and 5
  // TABs. No TAB follows lead, so a lead meant as a column of its own must bring one.
  for (int i = 0; i < n && i < header.SectionCount(); ++i) {
    if (i > 0) engine.AppendLine("\t");
    engine.AppendLine(header.Section(i)->Text());
  }
  engine.PrintLine(4);
}

namespace {

// LineBuffer := lead, the item's caption, TAB and its sub-items each ended
// by CR LF, as cells with the marks of RowMarks; one line at indent 4.
void PrintListRow(ReportEngine& engine, const gui::ListItem& item, std::string_view lead) {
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

}  // namespace

void PrintListRows(ReportEngine& engine, const gui::ListView& list, int firstRow, std::string_view lead) {
  for (int i = 0; i < list.ItemCount(); ++i) {
    // Marks come first, or the row would carry those of the row above; with firstRow 10 the third
    // item takes table row 12.
    BuildRowMarks(engine, firstRow + i);
    PrintListRow(engine, *list.Item(i), lead);
  }
}

void PrintUnmarkedListRows(ReportEngine& engine, const gui::ListView& list) {
  for (int8_t& mark : engine.RowMarks) mark = -1;
  for (int i = 0; i < list.ItemCount(); ++i) PrintListRow(engine, *list.Item(i), {});
}

void PrintCells(ReportEngine& engine, const std::vector<ReportCell>& cells) {
  bool any = false;
  // A present cell with an empty text still counts here and gets its line.
  for (const ReportCell& cell : cells) any = any || cell.Present;
  if (!any) return;
  engine.SetLine("");
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) engine.AppendLine("\t");
    if (cells[i].Present) {
      engine.AppendLine(cells[i].Text);
    } else if (i + 1 < cells.size()) {
      // Missing, "a", missing gives blank, TAB, "a", TAB; the first TAB keeps "a" in the second
      // column in CSV too.
      engine.AppendLine(BlankCell());
    }
  }
  engine.PrintLine(4);
}

}  // namespace transfer
