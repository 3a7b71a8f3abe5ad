#include "transfer/report/dsl1_sections.h"

#include <string>
#include <vector>

#include "common/settings_values.h"
#include "transfer/report/auto_graph_source.h"
#include "transfer/report/dsl_line_sections.h"
#include "transfer/report/print_form.h"
#include "transfer/report/report_lines.h"
#include "transfer/report/report_windows.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/cab_param_forms.h"
#include "transfer/views/auto/dsl1_views.h"
#include "transfer/views/auto/res_dsl1_form.h"
#include "transfer/views/auto/sys_param_forms.h"

namespace transfer {
namespace {

constexpr int kDsl1Graphs = 10;  // five per line

// The dialogs of a type and whether its graph section raises the curtain
// again for the turn to the page of line 2.
struct OnePairKind {
  // Functions rather than pointers to the dialogs, so that the globals are read when a section
  // runs and not when these constants are initialised.
  TSysParamForm* (*Sys)();
  TCabParamForm* (*Cab)();
  bool CoverLine2;
};
const OnePairKind kDsl1{[]() -> TSysParamForm* { return SysDsl1Form; }, []() -> TCabParamForm* { return CabDsl1Form; },
                        true};
const OnePairKind kVoice{[]() -> TSysParamForm* { return SysVoiceForm; },
                         []() -> TCabParamForm* { return CabVoiceForm; }, false};

TResDslOnePairForm* OnePairWindow() {
  AutoResultSlot* slot = ActiveAuto();
  return slot ? dynamic_cast<TResDslOnePairForm*>(slot->Window) : nullptr;
}

// ShowResultPage takes no page number, so it has to stand in the area before the call.
void ShowPage(TResDslOnePairForm& w, Dsl1ResultArea& a, uint32_t page) {
  a.Page = page;
  w.ShowResultPage();
}

// The dialog is filled anew before it is read; if it does not exist, the section is left out.
void SysPage(TPrintForm& form, const OnePairKind& kind) {
  if (TSysParamForm* view = kind.Sys()) {
    FillSysDsl1Form(*view);
    PrintDslSysPage(form.Engine, *view);
  }
}

void CablePage(TPrintForm& form, const OnePairKind& kind) {
  if (TCabParamForm* view = kind.Cab()) {
    FillCabDsl1Form(*view);
    PrintDslCableTable(form.Engine, *view, false);
  }
}

void ResultBlock(TPrintForm& form, int line) {
  TResDslOnePairForm* w = OnePairWindow();
  Dsl1ResultArea* a = w ? w->OwnDsl1() : nullptr;
  if (!a || line < 0 || line >= kDsl1Lines || a->Lines[line].LinePresent == 0) return;
  ShowPage(*w, *a, line == 0 ? 1 : 3);
  PrintDslLineBlock(form.Engine, *w, a->Lines[line].LineVerdict);
}

void ResultTable(TPrintForm& form, int line) {
  TResDslOnePairForm* w = OnePairWindow();
  Dsl1ResultArea* a = w ? w->OwnDsl1() : nullptr;
  if (!a || line < 0 || line >= kDsl1Lines) return;
  // The two parts are tested apart, so a line without a table can still print its DMM values, and
  // the other way round.
  if (a->Lines[line].LinePresent != 0) {
    ShowPage(*w, *a, line == 0 ? 1 : 3);
    PrintDslLineTable(form.Engine, *w, a->System.BandStart);
  }
  if (a->Lines[line].Dmm.LineHasDc != 0) {
    ShowPage(*w, *a, line == 0 ? 2 : 4);
    PrintDslDmmLines(form.Engine, w->GroupBox3);
  }
}

void ResultSummary(TPrintForm& form) {
  TResDslOnePairForm* w = OnePairWindow();
  Dsl1ResultArea* a = w ? w->OwnDsl1() : nullptr;
  if (!a) return;
  const uint32_t saved = a->Page;
  ShowPage(*w, *a, a->Lines[0].LinePresent == 1 ? 1 : 3);
  PrintDslSummaryLine(form.Engine, w->StaticText8, a->Verdict);
  for (int line = 0; line < kDsl1Lines; ++line) {
    ResultBlock(form, line);
    if (common::LongResultOption == 1) ResultTable(form, line);
  }
  ShowPage(*w, *a, saved);
}

void Graphs(TPrintForm& form, const OnePairKind& kind) {
  TResDslOnePairForm* w = OnePairWindow();
  const Dsl1ResultArea* a = w ? w->OwnDsl1() : nullptr;
  if (!a) return;
  std::vector<GraphStep> steps;
  if (a->Lines[0].LinePresent != 0) AddDslLineGraphSteps(steps, a->Lines[0], 0, true);
  // The voice section turns to line 2 under the curtain only while line 1
  // has not lowered it.
  const bool coverLine2 = kind.CoverLine2 || a->Lines[0].LinePresent == 0;
  if (a->Lines[1].LinePresent != 0) AddDslLineGraphSteps(steps, a->Lines[1], 1, coverLine2);
  LinePagesGraphSource source(*w, kDsl1Graphs);
  ReportGraphSection(form.Engine, source, steps);
}

uint32_t VerdictPage(const AutoResultSlot& slot) {
  const auto* a = dynamic_cast<const Dsl1ResultArea*>(slot.TypeArea.get());
  return a ? a->Page : 0;
}

// Gives -1 for an area of another type or a line out of range; the row is left to
// DslLineRowVerdict.
double RowVerdict(const AutoResultSlot& slot, int line, VerdictColumn column, int row) {
  const auto* a = dynamic_cast<const Dsl1ResultArea*>(slot.TypeArea.get());
  if (!a || line < 0 || line >= kDsl1Lines) return -1;
  return DslLineRowVerdict(a->Lines[line], column, row);
}

}  // namespace

void RegisterDsl1ReportWindows() {
  // Both types share one window base class and one kind of area, so the same readers serve them.
  for (AutoTestType type : {AutoTestType::Dsl1, AutoTestType::Voice}) {
    SetAutoReportWindow(type, ReadReportWindow<TResDslOnePairForm, SystemLayoutTexts<TResDslOnePairForm>>);
    SetAutoVerdictReader(type, {VerdictPage, RowVerdict});
  }
}

// Only the system page, cable page and graphs need the kind; summary, block and table depend on
// the active window alone.
void ReportDsl1SysPage(TPrintForm& form) { SysPage(form, kDsl1); }
void ReportDsl1CablePage(TPrintForm& form) { CablePage(form, kDsl1); }
void ReportDsl1ResultSummary(TPrintForm& form) { ResultSummary(form); }
void ReportDsl1ResultBlock(TPrintForm& form, int line) { ResultBlock(form, line); }
void ReportDsl1ResultTable(TPrintForm& form, int line) { ResultTable(form, line); }
void ReportDsl1Graphs(TPrintForm& form) { Graphs(form, kDsl1); }

void ReportVoiceSysPage(TPrintForm& form) { SysPage(form, kVoice); }
void ReportVoiceCablePage(TPrintForm& form) { CablePage(form, kVoice); }
void ReportVoiceResultSummary(TPrintForm& form) { ResultSummary(form); }
void ReportVoiceResultBlock(TPrintForm& form, int line) { ResultBlock(form, line); }
void ReportVoiceResultTable(TPrintForm& form, int line) { ResultTable(form, line); }
void ReportVoiceGraphs(TPrintForm& form) { Graphs(form, kVoice); }

}  // namespace transfer
