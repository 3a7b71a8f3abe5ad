// A report line of a table layout, composed cell by cell with the cells
// that depend on the output: a blank first cell (one blank, empty in CSV),
// a blank first cell outside CSV only (left out in CSV), an empty cell
// outside CSV only and CSV gaps (empty cells in CSV only, so that CSV
// headings stand over the columns of their values while printed and TXT
// headings follow the tab stops).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "transfer/report/report_engine.h"

namespace transfer {

class CellLine {
 public:
  CellLine& Cell(std::string_view text);
  CellLine& Blank();
  CellLine& BlankOutsideCsv();
  CellLine& EmptyOutsideCsv();
  CellLine& CsvGap(int count = 1);
  // The cells joined by TAB into LineBuffer and printed at indent.
  void Print(ReportEngine& engine, uint8_t indent = 4) const;

 private:
  std::vector<std::string> cells_;
};

}  // namespace transfer
