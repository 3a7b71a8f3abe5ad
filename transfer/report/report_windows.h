// Where the frame of a report finds its texts in the result's window: the
// window's caption, its header label and edit pairs and its remark. Each
// result window kind has a reader that names its components; the report
// knows the bridge and TDR windows, and the views of the other kinds (and
// tests, with fixture windows of the same component names) register theirs
// with one of the layout templates below.
#pragma once

#include <vector>

#include "gui/gui.h"
#include "transfer/record/result_record.h"
#include "transfer/record/result_window.h"
#include "transfer/record/single_result_slot.h"
#include "transfer/report/common_sections.h"

namespace transfer {

struct ReportWindowTexts {
  const gui::Form* Window = nullptr;
  std::vector<std::pair<const gui::Label*, const gui::Edit*>> Header;
  const gui::Label* RemarkLabel = nullptr;
  const gui::Edit* RemarkEdit = nullptr;
};

using ReportWindowReader = ReportWindowTexts (*)(ResultWindow* window);

void SetAutoReportWindow(AutoTestType type, ReportWindowReader reader);
void SetSingleReportWindow(SingleWindowKind kind, ReportWindowReader reader);
// Every reader back to the report's own (bridge and TDR only).
void ResetReportWindows();

// "System", "Program", "Object", "Operator", "Date", "Time"; remark 4.
template <typename W>
ReportWindowTexts SystemLayoutTexts(const W& w) {
  return {&w,
          {{&w.StaticText1, &w.Edit1}, {&w.StaticText2, &w.Edit2}, {&w.StaticText3, &w.Edit3},
           {&w.StaticText5, &w.Edit5}, {&w.StaticText6, &w.Edit6}, {&w.StaticText7, &w.Edit7}},
          &w.StaticText4,
          &w.Edit4};
}
// "Object", "Operator", "Date", "Time" of the Tova, quick and modem windows; remark 4.
template <typename W>
ReportWindowTexts ObjectLayoutTexts(const W& w) {
  return {&w,
          {{&w.StaticText3, &w.Edit3}, {&w.StaticText5, &w.Edit5}, {&w.StaticText6, &w.Edit6},
           {&w.StaticText7, &w.Edit7}},
          &w.StaticText4,
          &w.Edit4};
}
// "Object", "Operator", "Date", "Time" of calibration, single-test and bridge windows; remark 3.
template <typename W>
ReportWindowTexts SingleLayoutTexts(const W& w) {
  return {&w,
          {{&w.StaticText1, &w.Edit1}, {&w.StaticText2, &w.Edit2}, {&w.StaticText4, &w.Edit4},
           {&w.StaticText5, &w.Edit5}},
          &w.StaticText3,
          &w.Edit3};
}

// The reader of window class W with one of the layouts above.
template <typename W, ReportWindowTexts (*Layout)(const W&)>
ReportWindowTexts ReadReportWindow(ResultWindow* window) {
  const W* form = dynamic_cast<const W*>(window);
  return form ? Layout(*form) : ReportWindowTexts{};
}

// The frame of the current result: its window's texts, its slot's texts
// and the status bar's date.
ReportFrame GatherReportFrame();

}  // namespace transfer
