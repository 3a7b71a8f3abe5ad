/*
 * Prints the free-test result of the active slot: its parameters from their form, its tables and
 * graphs by way of the result window. The tables are read from the window's controls, so the
 * wanted page has to be shown before a table is printed. Pages 1 and 3 hold the measurement tables
 * of the two lines, 2 and 4 their DMM values and 5 the crosstalk. The summary goes through the
 * three blocks and then turns the window back to the page it had.
 */
#include "transfer/report/free_sections.h"

#include <string>
#include <vector>

#include "common/lang_text.h"
#include "transfer/decode/free_result.h"
#include "transfer/report/auto_graph_source.h"
#include "transfer/report/cell_line.h"
#include "transfer/report/dsl_line_sections.h"
#include "transfer/report/print_form.h"
#include "transfer/report/report_windows.h"
#include "transfer/report/section_cells.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/free_views.h"
#include "transfer/views/auto/res_free_form.h"
#include "transfer/views/auto/sys_param_forms.h"

namespace transfer {
namespace {

constexpr TabStopTable kSummaryStops = MakeTabStopTable({22, 30, 36, 48}, {22, 30, 36, 54}, {22, 30, 36, 48});
constexpr TabStopTable kLineAStops = MakeTabStopTable({14, 24, 33, 42, 52, 60, 70, 78, 88});
constexpr TabStopTable kLineBStops = MakeTabStopTable({15, 29, 44, 63, 82}, {15, 27, 48, 63, 82}, {15, 29, 44, 63, 82});
constexpr TabStopTable kLineCStops = MakeTabStopTable({16, 30, 49, 66, 84});
// As in the DSL list, stops two columns apart belong together, and 24 and 33 stand alone for the
// noise values.
constexpr TabStopTable kLineRowStops =
    MakeTabStopTable({14, 16, 24, 33, 42, 44, 51, 53, 60, 62, 69, 71, 78, 80, 87, 89});
constexpr TabStopTable kCrosstalkAStops =
    MakeTabStopTable({10, 20, 31, 41}, {10, 20, 31, 41}, {13, 27, 41, 52});
constexpr TabStopTable kCrosstalkBStops = MakeTabStopTable({14, 33}, {14, 33}, {20, 44});
constexpr TabStopTable kCrosstalkCStops =
    MakeTabStopTable({10, 20, 30, 40}, {10, 20, 30, 40}, {14, 28, 41, 52});
constexpr TabStopTable kCrosstalkRowStops = MakeTabStopTable(
    {10, 12, 20, 22, 30, 32, 40, 42}, {10, 12, 20, 22, 30, 32, 40, 42}, {14, 16, 28, 30, 41, 43, 52, 52});

constexpr int kLineHeadings = 10;
constexpr int kCrosstalkBlock = 2;
constexpr int kFreeGraphs = 12;  // five per line, FEXT and NEXT

// The free-test window and area of the active slot; both null unless both exist.
struct FreeView {
  // Both pointers are borrowed from the active slot; the view is looked up anew by each section
  // and owns nothing.
  TResFreeForm* window = nullptr;
  FreeResultArea* area = nullptr;
  explicit operator bool() const { return window && area; }
  void Show(uint32_t page) const {
    // ShowResultPage takes no argument, so the page has to be stored in the area before the call.
    area->Page = page;
    window->ShowResultPage();
  }
};
// The cast gives null when the slot's window belongs to another test type or is not there. The
// view is then empty, and the sections that use it print nothing.
FreeView ActiveFreeView() {
  AutoResultSlot* slot = ActiveAuto();
  auto* window = slot ? dynamic_cast<TResFreeForm*>(slot->Window) : nullptr;
  FreeResultArea* area = window ? window->OwnFree() : nullptr;
  return area ? FreeView{window, area} : FreeView{};
}

// Line B or C of a measurement table: the quantities or units over the
// values' columns, master and slave under one heading.
void PrintQuantityLine(ReportEngine& engine, const gui::HeaderControl& h) {
  // The sections start in CSV columns 1, 2, 3, 5, 7 and 9, so each of the last four covers two of
  // the ten columns that line A fills one by one.
  CellLine()
      .Cell(SectionText(h, 0))
      .Cell(SectionText(h, 1))
      .Cell(SectionText(h, 2))
      .CsvGap()
      .Cell(SectionText(h, 3))
      .CsvGap()
      .Cell(SectionText(h, 4))
      .CsvGap()
      .Cell(SectionText(h, 5))
      .Print(engine);
}

// The rows of the list the window shows, without marks; then an empty line.
void PrintRows(ReportEngine& engine, const TResFreeForm& w, int firstRow) {
  PrintListRows(engine, w.ListView, firstRow);
  engine.EmptyLines(1);
}

// The window must already show the line's page, because headings and rows are read from its
// controls as they stand. Every heading line and the rows have stops of their own, selected just
// before printing.
void PrintMeasurementTable(ReportEngine& engine, const TResFreeForm& w, int firstRow) {
  engine.SelectTabStops(kLineAStops);
  CellLine lineA;
  for (int n = 0; n < kLineHeadings; ++n) lineA.Cell(SectionText(w.HeaderControl1, n));
  lineA.Print(engine);
  engine.SelectTabStops(kLineBStops);
  PrintQuantityLine(engine, w.HeaderControl2);
  engine.SelectTabStops(kLineCStops);
  PrintQuantityLine(engine, w.HeaderControl3);
  engine.SelectTabStops(kLineRowStops);
  PrintRows(engine, w, firstRow);
}

// The crosstalk page uses the same three header controls and the same list as the line pages, so
// page 5 has to be shown first; otherwise the texts of a line would be read. In CSV the four value
// columns start at 2, 4, 6 and 8 in lines A and C, and the two headings of line B stand at 2 and
// 6.
void PrintCrosstalkTable(ReportEngine& engine, const TResFreeForm& w, int firstRow) {
  const gui::HeaderControl& h1 = w.HeaderControl1;
  const gui::HeaderControl& h2 = w.HeaderControl2;
  const gui::HeaderControl& h3 = w.HeaderControl3;
  engine.SelectTabStops(kCrosstalkAStops);
  CellLine()
      .Blank()
      .Cell(SectionText(h1, 0))
      .CsvGap()
      .Cell(SectionText(h1, 1))
      .CsvGap()
      .Cell(SectionText(h1, 2))
      .CsvGap()
      .Cell(SectionText(h1, 3))
      .Print(engine);
  engine.SelectTabStops(kCrosstalkBStops);
  CellLine().Cell(SectionText(h2, 0)).Cell(SectionText(h2, 1)).CsvGap(3).Cell(SectionText(h2, 2)).Print(engine);
  engine.SelectTabStops(kCrosstalkCStops);
  CellLine()
      .Cell(SectionText(h3, 0))
      .Cell(SectionText(h3, 1))
      .CsvGap()
      .Cell(SectionText(h3, 2))
      .CsvGap()
      .Cell(SectionText(h3, 3))
      .CsvGap()
      .Cell(SectionText(h3, 4))
      .Print(engine);
  engine.SelectTabStops(kCrosstalkRowStops);
  PrintRows(engine, w, firstRow);
}

// The graphs with data of the line and crosstalk pages that have content,
// in table order: loss on its one curve, every other graph on both of its
// curves. The first page is turned behind the curtain.
std::vector<GraphStep> FreeGraphSteps(const FreeResultArea& a) {
  std::vector<GraphStep> steps;
  auto add = [&steps](uint32_t page, int graph, bool data) {
    // The argument is evaluated before the step is added, so the covered flag is true for the
    // first step only, whichever graph that turns out to be.
    if (data) steps.push_back({page, graph, steps.empty()});
  };
  for (int line = 0; line < kFreeLines; ++line) {
    if (a.FreeLinePresent[line] == 0) continue;
    const FreeLine& l = a.Lines[line];
    // The line pages are 1 and 3, since page 2 between them holds DMM values and no graphs.
    const uint32_t page = line == 0 ? 1 : 3;
    const int first = line * LinePagesGraphSource::kGraphsPerPage;
    add(page, first, l.Loss.Present == 1);
    add(page, first + 1, l.NoiseMaster.Present == 1 && l.NoiseSlave.Present == 1);
    add(page, first + 2, l.ReturnLossMaster.Present == 1 && l.ReturnLossSlave.Present == 1);
    add(page, first + 3, l.ImpedanceMaster.Present == 1 && l.ImpedanceSlave.Present == 1);
    add(page, first + 4, l.BalanceMaster.Present == 1 && l.BalanceSlave.Present == 1);
  }
  if (a.FreeCrosstalkPresent != 0) {
    // The crosstalk follows both lines: FEXT is graph 10 and NEXT graph 11, the last of the
    // kFreeGraphs.
    const int first = kFreeLines * LinePagesGraphSource::kGraphsPerPage;
    add(5, first, a.FextMaster.Present == 1 && a.FextSlave.Present == 1);
    add(5, first + 1, a.NextMaster.Present == 1 && a.NextSlave.Present == 1);
  }
  return steps;
}

}  // namespace

void ReportFreeSysPage(TPrintForm& form) {
  if (!ActiveFreeArea() || !SysFreeForm) return;
  ReportEngine& engine = form.Engine;
  TSysFreeForm& f = *SysFreeForm;
  // The form is filled before any text is read from it, so that the lines belong to the present
  // result.
  FillSysFreeForm(f);
  engine.SetLine(f.Caption());
  engine.PrintLine(0);
  engine.SelectTabStops(kSystemLineStops);
  // A component that is not there gives an empty text, which keeps the other cells of the line in
  // their columns.
  auto st = [&f](int n) { return f.StaticText(n) ? f.StaticText(n)->Caption() : std::string(); };
  auto ed = [&f](int n) { return f.Edit(n) ? f.Edit(n)->Text() : std::string(); };
  // Labels and units alternate: row 2 prints StaticText 5, Edit 3 and StaticText 6.
  for (int row = 0; row < 3; ++row) CellLine().Cell(st(2 * row + 1)).Cell(ed(row + 1)).Cell(st(2 * row + 2)).Print(engine);
}

void ReportFreeResultSummary(TPrintForm& form) {
  const FreeView v = ActiveFreeView();
  if (!v) return;
  ReportEngine& engine = form.Engine;
  // The blocks below turn the pages, so the page the user had is kept here and shown again at the
  // end.
  const uint32_t saved = v.area->Page;
  // Page 3 is also taken when neither line is present; each block turns to its own page in any
  // case.
  v.Show(v.area->FreeLinePresent[0] == 1 ? 1 : 3);
  engine.SelectTabStops(kSummaryStops);
  engine.SetLine(common::GetLangText(kResultHeading));
  engine.PrintLine(0);
  // The bound is inclusive because the crosstalk is block 2. Blocks without data print nothing, so
  // no test is needed here.
  for (int block = 0; block <= kCrosstalkBlock; ++block) ReportFreeResultTable(form, block);
  v.Show(saved);
}

// The window is left on the last page turned to; turning back is up to the caller, as the summary
// does.
void ReportFreeResultTable(TPrintForm& form, int block) {
  const FreeView v = ActiveFreeView();
  if (!v) return;
  ReportEngine& engine = form.Engine;
  const FreeResultArea& a = *v.area;
  // Handled before the range check below, which would turn block 2 away as no line.
  if (block == kCrosstalkBlock) {
    if (a.FreeCrosstalkPresent == 0) return;
    v.Show(5);
    PrintCrosstalkTable(engine, *v.window, a.FreeFirstPoint);
    return;
  }
  // Keeps the block within the per-line arrays that are indexed from here on.
  if (block < 0 || block >= kFreeLines) return;
  const uint32_t page = block == 0 ? 1 : 3;
  if (a.FreeLinePresent[block] != 0) {
    v.Show(page);
    PrintMeasurementTable(engine, *v.window, a.FreeFirstPoint);
  }
  // The DMM values stand on their own page, with or without the table.
  if (a.FreeDmm[block].LineHasDc != 0) {
    v.Show(page + 1);
    PrintDslDmmLines(engine, v.window->GroupBox2);
  }
}

void ReportFreeGraphs(TPrintForm& form) {
  const FreeView v = ActiveFreeView();
  if (!v) return;
  LinePagesGraphSource source(*v.window, kFreeGraphs);
  // The steps come from the decoded area, not from what the window shows, so the page now on view
  // has no influence on which graphs are printed.
  const std::vector<GraphStep> steps = FreeGraphSteps(*v.area);
  ReportGraphSection(form.Engine, source, steps);
}

void RegisterFreeReport() {
  // Stores a reader function for this test type, not a window, so it can be registered before any
  // result window exists.
  SetAutoReportWindow(AutoTestType::Free, ReadReportWindow<TResFreeForm, SystemLayoutTexts<TResFreeForm>>);
}

}  // namespace transfer
