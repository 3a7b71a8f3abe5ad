// The report lines that the result windows of symmetric DSL and voice-band
// pairs (one pair and two pairs) share, read from the window as the page
// shown lays it out: the summary line, the thirteen-line block of a line,
// the line's table (four heading rows and the list with its marks) and the
// five lines of its DMM values. The windows of these types name their
// components alike; each writer is given the window of its type.
#pragma once

#include <cstdint>
#include <vector>

#include "common/lang_text.h"
#include "gui/gui.h"
#include "transfer/decode/dsl1_result.h"
#include "transfer/report/graph_sections.h"
#include "transfer/report/cell_line.h"
#include "transfer/report/report_engine.h"
#include "transfer/report/report_lines.h"
#include "transfer/report/section_cells.h"
#include "transfer/report/tab_stops.h"

namespace transfer {

class TSysParamForm;
class TCabParamForm;

// The caption and eight parameter lines of a filled system view.
void PrintDslSysPage(ReportEngine& engine, const TSysParamForm& view);
// The caption, three heading lines and the limit rows of a filled cable
// view with the band boundaries between them, up to the first boundary of
// one blank; the two-pair view adds its NEXT and FEXT columns.
void PrintDslCableTable(ReportEngine& engine, const TCabParamForm& view, bool crosstalk);

// The mark of a grid row of a line's column: the list's image of the value
// (0 or 1); none for a row off the grid or a column of no line.
double DslLineRowVerdict(const DslLine& line, VerdictColumn column, int row);

// The graph steps of line 0 or 1 on its page, in the order of the columns,
// each whose curves are there (loss: the one curve, the others at both
// ends); covered: the turn to the page is made under the curtain.
void AddDslLineGraphSteps(std::vector<GraphStep>& steps, const DslLine& line, int lineIndex, bool covered);

// The stops of the summary line and of every block.
inline constexpr TabStopTable kDslSummaryStops =
    MakeTabStopTable({22, 30, 36, 48}, {22, 30, 36, 54}, {22, 30, 36, 48});

// The view's own verdict of a value: black (colour 0) passes, any other
// colour (the filler's red) fails.
inline const char* ColourVerdictText(const gui::Edit& edit) { return VerdictText(edit.GetFont().Color == 0); }

// A value line of a block: label, value, unit; a rate line adds the
// value's colour verdict.
void PrintValueLine(ReportEngine& engine, const gui::StaticText& label, const gui::Edit& edit,
                    const gui::StaticText& unit);
void PrintRateLine(ReportEngine& engine, const gui::StaticText& label, const gui::Edit& edit,
                   const gui::StaticText& unit);

// "Result", StaticText8 and " (Summary)" in one cell, the verdict; indent 0.
void PrintDslSummaryLine(ReportEngine& engine, const gui::StaticText& qualification, uint32_t verdict);

// The heading rows of a line table and the stops of its list rows and of
// the DMM lines.
void SelectDslListRowStops(ReportEngine& engine);
void SelectDslDmmStops(ReportEngine& engine);
void PrintDslListHeadings(ReportEngine& engine, const gui::HeaderControl& h1, const gui::HeaderControl& h2,
                          const gui::HeaderControl& h3, const gui::HeaderControl& h4);

// The block of the line page shown, at the summary stops, and its empty line.
template <typename W>
void PrintDslLineBlock(ReportEngine& engine, const W& w, uint32_t lineVerdict) {
  engine.SelectTabStops(kDslSummaryStops);
  auto title = [&engine](std::string_view text) { CellLine().Cell(text).Print(engine); };
  title(SectionText(w.HeaderControl1, 0));
  title(w.StaticText10.Caption());
  PrintRateLine(engine, w.StaticText11, w.Edit9, w.StaticText12);
  PrintRateLine(engine, w.StaticText13, w.Edit10, w.StaticText14);
  title(w.StaticText15.Caption());
  PrintValueLine(engine, w.StaticText16, w.Edit11, w.StaticText17);
  PrintValueLine(engine, w.StaticText18, w.Edit12, w.StaticText19);
  PrintValueLine(engine, w.StaticText20, w.Edit13, w.StaticText21);
  title(w.StaticText22.Caption());
  PrintValueLine(engine, w.StaticText23, w.Edit14, w.StaticText24);
  PrintValueLine(engine, w.StaticText25, w.Edit15, w.StaticText26);
  PrintValueLine(engine, w.StaticText27, w.Edit16, w.StaticText28);
  CellLine().Cell(w.StaticText8.Caption()).Cell(VerdictText(lineVerdict == 1)).Print(engine);
  engine.EmptyLines(1);
}

// The table of the line page shown: headings, then a row per list item
// with the marks of grid row firstRow + its index; then the empty line.
template <typename W>
void PrintDslLineTable(ReportEngine& engine, const W& w, int firstRow) {
  PrintDslListHeadings(engine, w.HeaderControl1, w.HeaderControl2, w.HeaderControl3, w.HeaderControl4);
  SelectDslListRowStops(engine);
  PrintListRows(engine, w.ListView, firstRow);
  engine.EmptyLines(1);
}

// The DMM values of the DMM page shown, from the components that hold
// them, without the group's title; then the empty line.
template <typename G>
void PrintDslDmmLines(ReportEngine& engine, const G& w) {
  SelectDslDmmStops(engine);
  CellLine().Cell(w.StaticText101.Caption()).Cell("").Cell(w.Edit100.Text()).Cell(w.StaticText102.Caption()).Print(engine);
  const struct {
    const gui::StaticText* group;  // null: a blank first cell
    const gui::StaticText& path;
    const gui::Edit& value;
    const gui::StaticText& unit;
    const gui::Edit& side;
  } paths[] = {{&w.StaticText103, w.StaticText104, w.Edit101, w.StaticText105, w.Edit105},
               {nullptr, w.StaticText106, w.Edit102, w.StaticText107, w.Edit106},
               {nullptr, w.StaticText108, w.Edit103, w.StaticText109, w.Edit107}};
  for (const auto& p : paths) {
    CellLine line;
    if (p.group) {
      line.Cell(p.group->Caption());
    } else {
      line.Blank();
    }
    line.Cell(p.path.Caption()).Cell(p.value.Text()).Cell(p.unit.Caption()).Cell(p.side.Text()).Print(engine);
  }
  CellLine().Cell(w.StaticText110.Caption()).Cell("").Cell(w.Edit104.Text()).Cell(w.StaticText111.Caption()).Print(engine);
  engine.EmptyLines(1);
}

}  // namespace transfer
