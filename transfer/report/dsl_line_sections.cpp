/*
 * Takes captions, edit texts and header sections from filled parameter views and result windows
 * and prints them as report lines. Each printer selects a table of tab stops in the engine,
 * gathers the texts in a CellLine and prints it. A selection holds for the lines after it, so it
 * has to come first, and the shared quantity heading leaves it to its caller. Row verdicts and
 * graph steps are drawn from the decoded DslLine instead of the window.
 */
#include "transfer/report/dsl_line_sections.h"

#include <string>

#include "transfer/decode/curve_block.h"
#include "transfer/report/auto_graph_source.h"
#include "transfer/views/auto/cab_param_forms.h"
#include "transfer/views/auto/sys_param_forms.h"

namespace transfer {
namespace {

using common::GetLangText;

constexpr TabStopTable kCableHead1Stops =
    MakeTabStopTable({21, 30, 42, 58, 69, 77}, {21, 30, 45, 58, 69, 77}, {21, 30, 42, 58, 69, 77});
constexpr TabStopTable kCableHead2Stops = MakeTabStopTable({7, 22, 33, 46, 60, 70, 78});
constexpr TabStopTable kCableRowStops = MakeTabStopTable({22, 30, 36, 46, 60, 70, 78});
constexpr TabStopTable kBoundaryStops = MakeTabStopTable({7});
constexpr TabStopTable kListHead1Stops = MakeTabStopTable({14, 24, 33, 42, 52, 60, 70, 78, 88});
constexpr TabStopTable kListHead2Stops =
    MakeTabStopTable({15, 29, 44, 63, 82}, {15, 27, 48, 63, 82}, {15, 29, 44, 63, 82});
constexpr TabStopTable kListHead3Stops = MakeTabStopTable({16, 30, 49, 66, 84});
constexpr TabStopTable kListHead4Stops = MakeTabStopTable({15, 43, 52, 61, 70, 79, 89});
// Stops two columns apart, such as 14 and 16 or 42 and 44, hold a mark and its value; 24 and 33
// stand alone for the two noise values, which have no mark.
constexpr TabStopTable kListRowStops =
    MakeTabStopTable({14, 16, 24, 33, 42, 44, 51, 53, 60, 62, 69, 71, 78, 80, 87, 89});
constexpr TabStopTable kDmmStops = MakeTabStopTable({30, 35, 43, 49, 54}, {30, 38, 46, 52, 57}, {30, 35, 43, 49, 54});


// Heading rows 2 and 3: the frequency and loss columns, then noise over its
// two columns and return loss, impedance and balance over their four
// (mark and value at both ends) in CSV.
void PrintQuantityHeading(ReportEngine& engine, const gui::HeaderControl& h) {
  // With the gaps the six sections start in CSV columns 1, 2, 4, 6, 10 and 14 of the 17 that a
  // list row fills: the frequency and its sixteen stops.
  CellLine()
      .Cell(SectionText(h, 0))
      .Cell(SectionText(h, 1))
      .CsvGap()
      .Cell(SectionText(h, 2))
      .CsvGap()
      .Cell(SectionText(h, 3))
      .CsvGap(3)
      .Cell(SectionText(h, 4))
      .CsvGap(3)
      .Cell(SectionText(h, 5))
      .Print(engine);
}

}  // namespace

void PrintDslSysPage(ReportEngine& engine, const TSysParamForm& view) {
  engine.SetLine(view.Caption());
  engine.PrintLine(0);
  engine.SelectTabStops(kSystemLineStops);
  for (int i = 0; i < 8; ++i) {
    CellLine line;
    // Labels have the odd numbers and units the even ones: for i = 2 the line is StaticText 5,
    // Edit 3, StaticText 6.
    line.Cell(CaptionOf(view.StaticText(2 * i + 1))).Cell(TextOf(view.Edit(i + 1)));
    if (i < 7) line.Cell(CaptionOf(view.StaticText(2 * i + 2)));  // "Filter" has no unit
    line.Print(engine);
  }
}

void PrintDslCableTable(ReportEngine& engine, const TCabParamForm& view, bool crosstalk) {
  auto label = [&view](int n) { return CaptionOf(view.StaticText(n)); };
  auto edit = [&view](int n) { return TextOf(view.Edit(n)); };
  // Each heading line: its one-pair labels, then NEXT and FEXT.
  auto heading = [&](CellLine& line, int next, int fext) {
    // The two crosstalk labels go last, so the one-pair columns keep their places in both kinds of
    // view. The lambda also prints the line, so nothing can be added after it.
    if (crosstalk) line.Cell(label(next)).Cell(label(fext));
    line.Print(engine);
  };
  engine.SetLine(view.Caption());
  engine.PrintLine(0);
  // In CSV "Impedance" and "Ohm" stand over the minimum, the gap over the maximum.
  engine.SelectTabStops(kCableHead1Stops);
  CellLine head1;
  head1.Cell(label(1)).Cell(label(4)).Cell(label(7)).CsvGap().Cell(label(11)).Cell(label(14));
  heading(head1, 17, 20);
  engine.SelectTabStops(kCableHead2Stops);
  CellLine head2;
  head2.BlankOutsideCsv().Cell(label(2)).Cell(label(5)).Cell(label(8)).CsvGap().Cell(label(12)).Cell(label(15));
  heading(head2, 18, 21);
  // The third heading line shares the stops of the limit rows, which puts its labels right over
  // their values: five after the blank cell, or seven with crosstalk, as many as the value columns
  // below.
  engine.SelectTabStops(kCableRowStops);
  CellLine head3;
  head3.Blank().Cell(label(6)).Cell(label(9)).Cell(label(10)).Cell(label(13)).Cell(label(16));
  heading(head3, 19, 22);
  const int columns = crosstalk ? 7 : 5;
  for (int k = 0; k < kLimitRows; ++k) {
    engine.SelectTabStops(kCableRowStops);
    CellLine row;
    row.Blank();
    // The edits are numbered by column in steps of 20 from 40, with the row added: column 2 of row
    // 3 is Edit 83. Numbers 20 and up are the boundaries, so kLimitRows must not exceed 20.
    for (int c = 0; c < columns; ++c) row.Cell(edit(40 + 20 * c + k));
    row.Print(engine);
    // The last row has no boundary below it, so the loop ends before one is read.
    if (k == kLimitRows - 1) break;
    // The boundary where row k ends; one blank: no further row.
    const std::string boundary = edit(20 + k);
    engine.SelectTabStops(kBoundaryStops);
    CellLine().BlankOutsideCsv().Cell(boundary).Print(engine);
    // Tested after printing, so the blank boundary still gets its line. Only a text of exactly one
    // blank ends the table; an empty one does not.
    if (boundary == " ") break;
  }
}

double DslLineRowVerdict(const DslLine& l, VerdictColumn column, int row) {
  // The range is checked before any flag array is indexed; -1 means no mark, as it does for a
  // column without a case below.
  if (row < 0 || row >= kDslPoints) return -1;
  switch (column) {
    case VerdictColumn::Loss: return l.Loss.FailFlags[row];
    case VerdictColumn::ReturnLossMaster: return l.ReturnLossMaster.FailFlags[row];
    case VerdictColumn::ReturnLossSlave: return l.ReturnLossSlave.FailFlags[row];
    case VerdictColumn::ImpedanceMaster: return l.ImpedanceMaster.FailFlags[row];
    case VerdictColumn::ImpedanceSlave: return l.ImpedanceSlave.FailFlags[row];
    case VerdictColumn::BalanceMaster: return l.BalanceMaster.FailFlags[row];
    case VerdictColumn::BalanceSlave: return l.BalanceSlave.FailFlags[row];
    default: return -1;
  }
}

void AddDslLineGraphSteps(std::vector<GraphStep>& steps, const DslLine& l, int lineIndex, bool covered) {
  auto both = [](uint32_t m, uint32_t s) { return m == 1 && s == 1; };
  // The entries stand in the order of the graphs on the page, since one index c picks both the
  // flag and the graph number. There must be one for each of kGraphsPerPage. A value measured at
  // both ends counts only if both curves are there.
  const bool present[] = {l.Loss.Present == 1, both(l.NoiseMaster.Present, l.NoiseSlave.Present),
                          both(l.ReturnLossMaster.Present, l.ReturnLossSlave.Present),
                          both(l.ImpedanceMaster.Present, l.ImpedanceSlave.Present),
                          both(l.BalanceMaster.Present, l.BalanceSlave.Present)};
  const int first = lineIndex * LinePagesGraphSource::kGraphsPerPage;
  for (int c = 0; c < LinePagesGraphSource::kGraphsPerPage; ++c) {
    if (present[c]) steps.push_back({LinePagesGraphSource::PageOf(first), first + c, covered});
  }
}

void PrintValueLine(ReportEngine& engine, const gui::StaticText& label, const gui::Edit& edit,
                    const gui::StaticText& unit) {
  CellLine().Cell(label.Caption()).Cell(edit.Text()).Cell(unit.Caption()).Print(engine);
}

void PrintRateLine(ReportEngine& engine, const gui::StaticText& label, const gui::Edit& edit,
                   const gui::StaticText& unit) {
  CellLine().Cell(label.Caption()).Cell(edit.Text()).Cell(unit.Caption()).Cell(ColourVerdictText(edit)).Print(engine);
}

// Only a verdict of exactly 1 prints as passed; 0 and every other value print as failed.
void PrintDslSummaryLine(ReportEngine& engine, const gui::StaticText& qualification, uint32_t verdict) {
  engine.SelectTabStops(kDslSummaryStops);
  CellLine()
      .Cell(GetLangText(kResultHeading))
      .Cell(qualification.Caption() + GetLangText(kSummarySuffix))
      .Cell(VerdictText(verdict == 1))
      .Print(engine, 0);
}

// The stop tables are local to this source file, so the templates in the header select them
// through these two functions.
void SelectDslListRowStops(ReportEngine& engine) { engine.SelectTabStops(kListRowStops); }
void SelectDslDmmStops(ReportEngine& engine) { engine.SelectTabStops(kDmmStops); }

// Each of the four rows selects its own stops, and those of row 4 are still selected on return.
// The caller has to select the row stops before it prints the list.
void PrintDslListHeadings(ReportEngine& engine, const gui::HeaderControl& h1, const gui::HeaderControl& h2,
                          const gui::HeaderControl& h3, const gui::HeaderControl& h4) {
  // Row 1: the line name over the frequency, then Master or Slave over the
  // first column of each value; a mark column of CSV stands before all but
  // the noise values.
  engine.SelectTabStops(kListHead1Stops);
  CellLine line1;
  line1.Cell(SectionText(h1, 0)).Cell(SectionText(h1, 1)).CsvGap();
  line1.Cell(SectionText(h1, 2)).Cell(SectionText(h1, 3));
  // Sections 4 to 9 fall in CSV columns 6, 8, 10, 12, 14 and 16, the first column of each mark and
  // value pair.
  for (int s = 4; s <= 9; ++s) {
    if (s > 4) line1.CsvGap();
    line1.Cell(SectionText(h1, s));
  }
  line1.Print(engine);
  engine.SelectTabStops(kListHead2Stops);
  PrintQuantityHeading(engine, h2);
  engine.SelectTabStops(kListHead3Stops);
  PrintQuantityHeading(engine, h3);
  // Row 4: the column verdicts; the two noise sections carry none.
  engine.SelectTabStops(kListHead4Stops);
  CellLine line4;
  // The gap of three passes the loss value and both noise columns, so section 3 lands in CSV
  // column 6, under section 4 of row 1; the loop then keeps step with that row.
  line4.Blank().Cell(SectionText(h4, 0)).CsvGap(3).Cell(SectionText(h4, 3));
  for (int s = 4; s <= 8; ++s) line4.CsvGap().Cell(SectionText(h4, s));
  line4.Print(engine);
}

}  // namespace transfer
