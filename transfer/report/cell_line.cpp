/*
 * Collects cells in call order and joins them with tabs when printed; OutputMode is consulted as
 * each cell is added, so it must be set before composing starts.
 */
#include "transfer/report/cell_line.h"

#include "transfer/report/section_cells.h"
#include "transfer/shell/shell_state.h"

namespace transfer {

CellLine& CellLine::Cell(std::string_view text) {
  cells_.emplace_back(text);
  return *this;
}

CellLine& CellLine::Blank() { return Cell(BlankCell()); }

CellLine& CellLine::BlankOutsideCsv() { return OutputMode == kOutputCsv ? *this : Cell(" "); }

CellLine& CellLine::EmptyOutsideCsv() { return OutputMode == kOutputCsv ? *this : Cell(""); }

CellLine& CellLine::CsvGap(int count) {
  for (int i = 0; OutputMode == kOutputCsv && i < count; ++i) Cell("");
  return *this;
}

// Cells "", "A", "B" give a line with a tab before A and before B. The cells are kept, so the line
// can be printed again.
void CellLine::Print(ReportEngine& engine, uint8_t indent) const {
  engine.SetLine("");
  for (size_t i = 0; i < cells_.size(); ++i) {
    if (i > 0) engine.AppendLine("\t");
    engine.AppendLine(cells_[i]);
  }
  engine.PrintLine(indent);
}

}  // namespace transfer
