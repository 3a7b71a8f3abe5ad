// The printer output of a report: one print job, portrait, "Courier New"
// 9 point, each line at x 300 printer units from y 200 down by the height
// of "Hi There!", 70 lines a page. Units are those of the printer's fixed
// 300 dpi, so the layout keeps its size.
#pragma once

#include <memory>
#include <string>

#include "transfer/report/report_output.h"

namespace transfer {

inline constexpr int kPrinterLineX = 300;
inline constexpr int kPrinterFirstLineY = 200;
inline constexpr int kPrinterLinesPerPage = 70;

std::unique_ptr<ReportOutput> MakePrinterOutput();

// The printer canvas font: name unless empty, size in points unless 0, and
// the style bits 1 bold, 2 italic, 4 underline (8, strike-out, the canvas
// does not draw).
void SetPrinterFont(const std::string& name, unsigned styles, int size);

}  // namespace transfer
