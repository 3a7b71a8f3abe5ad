// The sections of calibration and TDR results: the calibration window's
// table (its only section of its own) and the TDR window's picture (the
// TDR report has no text of its own).
#pragma once

#include "gui/gui.h"
#include "transfer/record/result_window.h"

namespace transfer {

class TPrintForm;

// Where the calibration window keeps its table: the header above the
// value columns and the list of item, transmit and receive value.
struct CalibrationTable {
  const gui::HeaderControl* Header = nullptr;
  const gui::ListView* List = nullptr;
};
using CalibrationTableReader = CalibrationTable (*)(ResultWindow* window);
// The calibration view registers its reader; none: no table.
void SetCalibrationTableReader(CalibrationTableReader reader);

// The reader of a window class W with members HeaderControl and ListView.
template <typename W>
CalibrationTable ReadCalibrationTable(ResultWindow* window) {
  const W* form = dynamic_cast<const W*>(window);
  return form ? CalibrationTable{&form->HeaderControl, &form->ListView} : CalibrationTable{};
}

// The report's readers of the calibration, quick-test and modem windows.
void RegisterCalQuickModemReportWindows();

void ReportCalResultTable(TPrintForm& form);
void ReportTdrGraph(TPrintForm& form);

}  // namespace transfer
