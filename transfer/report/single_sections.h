// The sections of single-test results: the measurement parameters, the
// result (a value, a table or an event list) and the graphs, each read from
// the result window of its kind in the active single slot and from the
// texts that window prepared in the slot. Nothing is computed here.
#pragma once

#include "transfer/record/single_result_slot.h"
#include "transfer/store/result_slots.h"

namespace transfer {

class TPrintForm;

// The result window of kind W that member names in the active single slot.
template <typename W>
W* ActiveSingleWindow(ResultWindow* SingleResultSlot::*member) {
  SingleResultSlot* slot = ActiveSingle();
  return slot ? dynamic_cast<W*>(slot->*member) : nullptr;
}

// The header texts of the four single-test windows for the report frame.
void RegisterSingleReportWindows();

// Parameters, under the stops the single-parameter dispatcher selected.
void ReportOneParams(TPrintForm& form);
void ReportSweepParams(TPrintForm& form);
void ReportBreakParams(TPrintForm& form);

void ReportOneResult(TPrintForm& form);
void ReportSweepResult(TPrintForm& form);
void ReportGroupResult(TPrintForm& form);
// The category table and the event list, whichever view the window shows.
void ReportBreakResult(TPrintForm& form);

// The graphs, made whether or not they were open; the windows open before
// are open again afterwards and the break window shows its former view.
void ReportSweepGraph(TPrintForm& form);
void ReportGroupGraph(TPrintForm& form);
void ReportBreakGraph(TPrintForm& form);

}  // namespace transfer
