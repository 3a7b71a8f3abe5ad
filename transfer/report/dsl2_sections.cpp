#include "transfer/report/dsl2_sections.h"

#include <vector>

#include "common/lang_text.h"
#include "common/settings_values.h"
#include "transfer/report/auto_graph_source.h"
#include "transfer/report/cell_line.h"
#include "transfer/report/dsl_line_sections.h"
#include "transfer/report/print_form.h"
#include "transfer/report/report_lines.h"
#include "transfer/report/report_windows.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/cab_param_forms.h"
#include "transfer/views/auto/dsl2_views.h"
#include "transfer/views/auto/res_dsl2_form.h"
#include "transfer/views/auto/sys_param_forms.h"

namespace transfer {
namespace {

const common::MultiLangText kNextFext{"Next-Fext"};

constexpr TabStopTable kCrossHead1Stops = MakeTabStopTable({10, 20, 31, 41}, {10, 20, 31, 41}, {13, 27, 41, 52});
constexpr TabStopTable kCrossHead2Stops = MakeTabStopTable({14, 33}, {14, 33}, {20, 44});
// In the first list the stops of this heading line match the marks of the rows (10, 20, 30, 40),
// and those of the next line match the values (12, 22, 32, 42).
constexpr TabStopTable kCrossHead3Stops = MakeTabStopTable({10, 20, 30, 40}, {10, 20, 30, 40}, {14, 28, 41, 52});
constexpr TabStopTable kCrossHead4Stops = MakeTabStopTable({12, 22, 32, 42}, {12, 22, 32, 42}, {14, 28, 41, 52});
// Four pairs of stops, one for a mark and one for its value: in the first list 10 and 12, 20 and
// 22, 30 and 32, 40 and 42.
constexpr TabStopTable kCrossRowStops = MakeTabStopTable({10, 12, 20, 22, 30, 32, 40, 42}, {10, 12, 20, 22, 30, 32, 40, 42},
                                                         {14, 16, 28, 30, 41, 43, 52, 52});

// Follows the line parts 0 and 1, so loops over the parts run up to and including it. It also
// serves as the page factor in the graph numbers.
constexpr int kCrosstalkPart = 2;
constexpr int kDsl2Graphs = 12;  // five per line, FEXT and NEXT

TResDsl2Form* Dsl2Window() {
  AutoResultSlot* slot = ActiveAuto();
  return slot ? dynamic_cast<TResDsl2Form*>(slot->Window) : nullptr;
}

void ShowPage(TResDsl2Form& w, Dsl2ResultArea& a, uint32_t page) {
  a.Page = page;
  w.ShowResultPage();
}

// The page after this one holds the DMM values of the same line, 2 or 4.
uint32_t LinePage(int line) { return line == 0 ? 1 : 3; }

// Reads the controls as they stand, so page 5 must be showing. A verdict other than 1 gets the
// text for false.
void PrintCrosstalkBlock(ReportEngine& engine, const TResDsl2Form& w, uint32_t verdict) {
  engine.SelectTabStops(kDslSummaryStops);
  CellLine().Cell(common::GetLangText(kNextFext)).Print(engine);
  CellLine().Cell(w.StaticText30.Caption()).Print(engine);
  PrintValueLine(engine, w.StaticText31, w.Edit17, w.StaticText32);
  PrintValueLine(engine, w.StaticText33, w.Edit18, w.StaticText34);
  CellLine().Cell(w.StaticText35.Caption()).Print(engine);
  PrintValueLine(engine, w.StaticText36, w.Edit19, w.StaticText37);
  PrintValueLine(engine, w.StaticText38, w.Edit20, w.StaticText39);
  CellLine().Cell(w.StaticText8.Caption()).Cell(VerdictText(verdict == 1)).Print(engine);
  engine.EmptyLines(1);
}

// The crosstalk table of page 5: FEXT at the master and slave receivers,
// NEXT at both ends, each value after its mark.
void PrintCrosstalkTable(ReportEngine& engine, const TResDsl2Form& w, int firstRow) {
  const gui::HeaderControl& h1 = w.HeaderControl1;
  const gui::HeaderControl& h2 = w.HeaderControl2;
  const gui::HeaderControl& h3 = w.HeaderControl3;
  const gui::HeaderControl& h4 = w.HeaderControl4;
  engine.SelectTabStops(kCrossHead1Stops);
  CellLine line1;
  line1.Blank().Cell(SectionText(h1, 0));
  // In CSV a row has its grid cell and then a mark and a value for each of four columns. The gap
  // skips the value cell, so the headings fall on cells 1, 3, 5 and 7, counted from 0.
  for (int s = 1; s <= 3; ++s) line1.CsvGap().Cell(SectionText(h1, s));
  line1.Print(engine);
  engine.SelectTabStops(kCrossHead2Stops);
  // In CSV the three gaps fill cells 2 to 4, so the last heading falls on cell 5, where the first
  // NEXT column begins. Elsewhere the gaps vanish and the tab stops place it.
  CellLine().Cell(SectionText(h2, 0)).Cell(SectionText(h2, 1)).CsvGap(3).Cell(SectionText(h2, 2)).Print(engine);
  engine.SelectTabStops(kCrossHead3Stops);
  CellLine line3;
  line3.Cell(SectionText(h3, 0)).Cell(SectionText(h3, 1));
  for (int s = 2; s <= 4; ++s) line3.CsvGap().Cell(SectionText(h3, s));
  line3.Print(engine);
  engine.SelectTabStops(kCrossHead4Stops);
  CellLine line4;
  line4.Blank().Cell(SectionText(h4, 0));
  for (int s = 1; s <= 3; ++s) line4.CsvGap().Cell(SectionText(h4, s));
  line4.Print(engine);
  engine.SelectTabStops(kCrossRowStops);
  PrintListRows(engine, w.ListView, firstRow);
  engine.EmptyLines(1);
}

// The FEXT and NEXT graphs on page 5, each whose curves are there at both ends.
void AddCrosstalkSteps(std::vector<GraphStep>& steps, const Dsl2ResultArea& a, bool covered) {
  // With five graphs per page FEXT becomes number 10 and NEXT 11, the last two of kDsl2Graphs.
  const int fext = kCrosstalkPart * LinePagesGraphSource::kGraphsPerPage;
  if (a.FextMaster.Present == 1 && a.FextSlave.Present == 1) steps.push_back({kPairCrosstalkPage, fext, covered});
  if (a.NextMaster.Present == 1 && a.NextSlave.Present == 1) steps.push_back({kPairCrosstalkPage, fext + 1, covered});
}

uint32_t VerdictPage(const AutoResultSlot& slot) {
  const auto* a = dynamic_cast<const Dsl2ResultArea*>(slot.TypeArea.get());
  return a ? a->Page : 0;
}

// The mark of a grid row of a column of a line (0, 1) or the crosstalk (2):
// the list's image of the value.
double RowVerdict(const AutoResultSlot& slot, int part, VerdictColumn column, int row) {
  const auto* a = dynamic_cast<const Dsl2ResultArea*>(slot.TypeArea.get());
  // The row is checked here because the crosstalk flags below are indexed directly.
  if (!a || part < 0 || part > kCrosstalkPart || row < 0 || row >= kDslPoints) return -1;
  // Each case returns, so part 2 does not reach the access to Lines, which holds only the two
  // lines.
  if (part == kCrosstalkPart) {
    switch (column) {
      case VerdictColumn::FextRxMaster: return a->FextMaster.FailFlags[row];
      case VerdictColumn::FextRxSlave: return a->FextSlave.FailFlags[row];
      case VerdictColumn::NextMaster: return a->NextMaster.FailFlags[row];
      case VerdictColumn::NextSlave: return a->NextSlave.FailFlags[row];
      default: return -1;
    }
  }
  return DslLineRowVerdict(a->Lines[part], column, row);
}

}  // namespace

void RegisterDsl2ReportWindows() {
  SetAutoReportWindow(AutoTestType::Dsl2, ReadReportWindow<TResDsl2Form, SystemLayoutTexts<TResDsl2Form>>);
  SetAutoVerdictReader(AutoTestType::Dsl2, {VerdictPage, RowVerdict});
}

void ReportDsl2SysPage(TPrintForm& form) {
  // A dialog that does not exist leaves the section out; otherwise it is filled from the current
  // result before it is read.
  if (!SysDsl2Form) return;
  FillSysDsl2Form(*SysDsl2Form);
  PrintDslSysPage(form.Engine, *SysDsl2Form);
}

void ReportDsl2CablePage(TPrintForm& form) {
  if (!CabDsl2Form) return;
  FillCabDsl2Form(*CabDsl2Form);
  PrintDslCableTable(form.Engine, *CabDsl2Form, true);
}

void ReportDsl2ResultSummary(TPrintForm& form) {
  TResDsl2Form* w = Dsl2Window();
  Dsl2ResultArea* a = w ? w->OwnDsl2() : nullptr;
  if (!a) return;
  // Saved before the first turn, since every block and table below may change the page.
  const uint32_t saved = a->Page;
  ShowPage(*w, *a, a->Lines[0].LinePresent == 1 ? 1 : 3);
  PrintDslSummaryLine(form.Engine, w->StaticText8, a->Verdict);
  for (int part = 0; part <= kCrosstalkPart; ++part) {
    // The block has to come before the table: for the crosstalk part only the block turns the
    // page, and the table prints what the window then shows.
    ReportDsl2ResultBlock(form, part);
    if (common::LongResultOption == 1) ReportDsl2ResultTable(form, part);
  }
  ShowPage(*w, *a, saved);
}

void ReportDsl2ResultBlock(TPrintForm& form, int part) {
  TResDsl2Form* w = Dsl2Window();
  Dsl2ResultArea* a = w ? w->OwnDsl2() : nullptr;
  if (!a || part < 0 || part > kCrosstalkPart) return;
  if (part == kCrosstalkPart) {
    // Without crosstalk the page is not turned and no line is printed.
    if (a->CrosstalkPresent == 0) return;
    ShowPage(*w, *a, kPairCrosstalkPage);
    PrintCrosstalkBlock(form.Engine, *w, a->CrosstalkVerdict);
    return;
  }
  if (a->Lines[part].LinePresent == 0) return;
  ShowPage(*w, *a, LinePage(part));
  PrintDslLineBlock(form.Engine, *w, a->Lines[part].LineVerdict);
}

void ReportDsl2ResultTable(TPrintForm& form, int part) {
  TResDsl2Form* w = Dsl2Window();
  Dsl2ResultArea* a = w ? w->OwnDsl2() : nullptr;
  if (!a || part < 0 || part > kCrosstalkPart) return;
  if (part == kCrosstalkPart) {
    // The crosstalk block has just turned to page 5.
    if (a->CrosstalkPresent != 0) PrintCrosstalkTable(form.Engine, *w, a->System.BandStart);
    return;
  }
  // Values and DMM values have separate flags, so either can be printed without the other. The
  // band start is handed on as the first row of the table.
  if (a->Lines[part].LinePresent != 0) {
    ShowPage(*w, *a, LinePage(part));
    PrintDslLineTable(form.Engine, *w, a->System.BandStart);
  }
  if (a->Lines[part].Dmm.LineHasDc != 0) {
    ShowPage(*w, *a, LinePage(part) + 1);
    PrintDslDmmLines(form.Engine, w->GroupBox4);
  }
}

void ReportDsl2Graphs(TPrintForm& form) {
  TResDsl2Form* w = Dsl2Window();
  const Dsl2ResultArea* a = w ? w->OwnDsl2() : nullptr;
  if (!a) return;
  // Only the page of the first present part is turned under the curtain;
  // the others are turned with it lowered.
  std::vector<GraphStep> steps;
  bool covered = true;
  for (int line = 0; line < kDsl2Lines; ++line) {
    if (a->Lines[line].LinePresent == 0) continue;
    AddDslLineGraphSteps(steps, a->Lines[line], line, covered);
    covered = false;
  }
  if (a->CrosstalkPresent != 0) AddCrosstalkSteps(steps, *a, covered);
  LinePagesGraphSource source(*w, kDsl2Graphs);
  ReportGraphSection(form.Engine, source, steps);
}

}  // namespace transfer
