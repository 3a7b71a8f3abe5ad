/*
 * Writes the parameter and result sections of the single tests by copying texts from the result
 * window, or from the active slot, into report lines. The section functions share one pattern:
 * find the source and return without output if it is not there, print a heading, then print cells
 * or table rows. Tab stops are engine state and hold for the lines printed after SelectTabStops,
 * so a table whose headings and rows are laid out differently must switch stops between them. The
 * parameter sections select none and rely on those already set.
 */
#include "transfer/report/single_sections.h"

#include <string>

#include "common/lang_text.h"
#include "transfer/report/print_form.h"
#include "transfer/report/report_lines.h"
#include "transfer/report/report_windows.h"
#include "transfer/report/section_cells.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/single/res_break_form.h"
#include "transfer/views/single/res_group_form.h"
#include "transfer/views/single/res_one_form.h"
#include "transfer/views/single/res_sweep_form.h"

namespace transfer {
namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kParameters{"Parameters", "", "Параметры"};

constexpr TabStopTable kOneResultStops = MakeTabStopTable({24});
// Seven stops serve the widest table: of eight columns the first starts at the indent and the
// other seven at a stop.
constexpr TabStopTable kSweepStops = MakeTabStopTable({13, 22, 31, 40, 49, 58, 67});
// Headings, units and rows of the group table have their own stops, so a changed column has to be
// moved in all three tables.
constexpr TabStopTable kGroupHeadingStops = MakeTabStopTable({13, 21, 34, 43, 51});
constexpr TabStopTable kGroupUnitStops = MakeTabStopTable({14, 24, 35, 44, 54});
constexpr TabStopTable kGroupRowStops = MakeTabStopTable({13, 23, 35, 43, 52});
constexpr TabStopTable kBreakCategoryStops = MakeTabStopTable({24});
// One stop for each of the seven headings: the lead's TAB moves "Time" to column 11, and the six
// TABs between the headings reach 27 to 97.
constexpr TabStopTable kBreakHeadingStops = MakeTabStopTable({11, 27, 42, 56, 72, 88, 97});
constexpr TabStopTable kBreakRowStops = MakeTabStopTable({34, 47, 62, 79, 91, 97});

// Index into SweepParamTexts, used by both the parameter and the result section.
constexpr int kSweepCoilText = 13;
constexpr int kGroupHeadings = 6;
constexpr int kBreakHeadings = 7;  // "Time", the five categories, "Rel. dur."

// Headings stand at indent 0, the cells below them at indent 4.
void Heading(ReportEngine& engine, const MultiLangText& text) {
  engine.SetLine(GetLangText(text));
  engine.PrintLine(0);
}

}  // namespace

void RegisterSingleReportWindows() {
  // One reader does for the four kinds because it is instantiated for SingleResultFrame and not
  // for a particular window.
  constexpr ReportWindowReader reader = ReadReportWindow<SingleResultFrame, SingleLayoutTexts<SingleResultFrame>>;
  for (SingleWindowKind kind :
       {SingleWindowKind::OneFrequency, SingleWindowKind::Sweep, SingleWindowKind::Group, SingleWindowKind::Break}) {
    SetSingleReportWindow(kind, reader);
  }
}

void ReportOneParams(TPrintForm& form) {
  const TResOneForm* window = ActiveSingleWindow<TResOneForm>(&SingleResultSlot::OneFreqWindow);
  if (!window) return;
  ReportEngine& engine = form.Engine;
  Heading(engine, kParameters);
  // The first two lines are printed even if their labels are hidden.
  PrintCells(engine, {AnyCell(window->StaticText10), AnyCell(window->StaticText11)});
  PrintCells(engine, {AnyCell(window->StaticText12), AnyCell(window->StaticText13), AnyCell(window->StaticText14)});
  // From here on a hidden label is a missing cell, so a line whose three labels are hidden
  // disappears from the report instead of leaving a gap.
  PrintCells(engine, {ShownCell(window->StaticText15), ShownCell(window->StaticText16), ShownCell(window->StaticText17)});
  PrintCells(engine, {ShownCell(window->StaticText18), ShownCell(window->StaticText19), ShownCell(window->StaticText20)});
  PrintCells(engine, {ShownCell(window->StaticText21), ShownCell(window->StaticText22), ShownCell(window->StaticText23)});
  PrintCells(engine, {ShownCell(window->StaticText24), ShownCell(window->StaticText25), ShownCell(window->StaticText26)});
}

void ReportSweepParams(TPrintForm& form) {
  // Needs only the slot, not an open sweep window, because the texts are kept in the slot. A null
  // entry is a missing cell, and a line of null entries is not printed.
  const SingleResultSlot* slot = ActiveSingle();
  if (!slot) return;
  ReportEngine& engine = form.Engine;
  const char* const* texts = slot->SweepParamTexts;
  Heading(engine, kParameters);
  PrintCells(engine, {TextCell(texts[0]), TextCell(texts[1])});
  PrintCells(engine, {TextCell(texts[2]), TextCell(texts[3]), TextCell(texts[4])});
  PrintCells(engine, {TextCell(texts[5]), TextCell(texts[6]), TextCell(texts[7])});
  PrintCells(engine, {TextCell(texts[8]), TextCell(texts[9]), TextCell(texts[10])});
  // The level of the maximum stands under its frequency.
  PrintCells(engine, {ReportCell{}, TextCell(texts[11]), TextCell(texts[12])});
  PrintCells(engine, {TextCell(texts[kSweepCoilText])});
  engine.EmptyLines(1);
}

void ReportBreakParams(TPrintForm& form) {
  const TResBreakForm* w = ActiveSingleWindow<TResBreakForm>(&SingleResultSlot::BreakWindow);
  if (!w) return;
  ReportEngine& engine = form.Engine;
  Heading(engine, kParameters);
  // AnyCell ignores visibility, so the lines come out the same whichever view the window is
  // showing.
  PrintCells(engine, {AnyCell(w->StaticText30), AnyCell(w->StaticText31), AnyCell(w->StaticText32)});
  PrintCells(engine, {AnyCell(w->StaticText33), AnyCell(w->StaticText34), AnyCell(w->StaticText35)});
  PrintCells(engine, {AnyCell(w->StaticText36), AnyCell(w->StaticText37)});
  PrintCells(engine, {AnyCell(w->StaticText38), AnyCell(w->StaticText39), AnyCell(w->StaticText40)});
  PrintCells(engine, {AnyCell(w->StaticText41), AnyCell(w->StaticText42), AnyCell(w->StaticText43)});
  engine.EmptyLines(1);
}

void ReportOneResult(TPrintForm& form) {
  const TResOneForm* window = ActiveSingleWindow<TResOneForm>(&SingleResultSlot::OneFreqWindow);
  if (!window) return;
  ReportEngine& engine = form.Engine;
  engine.SelectTabStops(kOneResultStops);
  // Heading is not used here because the result follows on the same line, at column 24.
  engine.SetLine(GetLangText(kResultHeading));
  engine.AppendLine("\t");
  engine.AppendLine(window->ResultPanel.Caption());
  engine.PrintLine(0);
  engine.EmptyLines(1);
}

void ReportSweepResult(TPrintForm& form) {
  const SingleResultSlot* slot = ActiveSingle();
  const TResSweepForm* window = ActiveSingleWindow<TResSweepForm>(&SingleResultSlot::SweepWindow);
  // This check covers slot too: ActiveSingleWindow finds a window only when there is an active
  // slot, so slot can be read below.
  if (!window) return;
  ReportEngine& engine = form.Engine;
  Heading(engine, kResultHeading);
  const uint8_t code = slot->SingleTestCode;
  // Code 11 has 2 columns, 24 and 26 have 8, and any other code 6. The number limits the header
  // line only; the list rows are printed with whatever sub-items they hold.
  const int columns = code == 11 ? 2 : code == 24 || code == 26 ? 8 : 6;
  engine.SelectTabStops(kSweepStops);
  PrintHeaderLine(engine, window->HeaderControl, columns, "");
  PrintListRows(engine, window->ListView, 0);
  // For code 25 the text at kSweepCoilText is repeated below the table. If it is null its line is
  // left out, but the empty line above it stays.
  if (code == 25) {
    engine.EmptyLines(1);
    PrintCells(engine, {TextCell(slot->SweepParamTexts[kSweepCoilText])});
  }
  engine.EmptyLines(1);
}

void ReportGroupResult(TPrintForm& form) {
  const TResGroupForm* window = ActiveSingleWindow<TResGroupForm>(&SingleResultSlot::GroupWindow);
  if (!window) return;
  ReportEngine& engine = form.Engine;
  Heading(engine, kResultHeading);
  engine.SelectTabStops(kGroupHeadingStops);
  PrintHeaderLine(engine, window->HeaderControl1, kGroupHeadings, "");
  engine.SelectTabStops(kGroupUnitStops);
  // The blank lead shifts the first unit one column to the right of the heading above. In CSV it
  // is empty, so the fields stay aligned.
  PrintHeaderLine(engine, window->HeaderControl2, kGroupHeadings, BlankCell());
  engine.SelectTabStops(kGroupRowStops);
  // Rows take the same lead as the units line, and their marks count from table row 0.
  PrintListRows(engine, window->ListView, 0, BlankCell());
  engine.EmptyLines(1);
}

void ReportBreakResult(TPrintForm& form) {
  const TResBreakForm* w = ActiveSingleWindow<TResBreakForm>(&SingleResultSlot::BreakWindow);
  if (!w) return;
  ReportEngine& engine = form.Engine;
  Heading(engine, kResultHeading);
  engine.SelectTabStops(kBreakCategoryStops);
  // Pairs of labels, one pair to a line, the second at column 24. The order here is the order in
  // the report.
  const gui::StaticText* rows[][2] = {
      {&w->StaticText50, &w->StaticText51}, {&w->StaticText52, &w->StaticText53},
      {&w->StaticText54, &w->StaticText55}, {&w->StaticText56, &w->StaticText57},
      {&w->StaticText58, &w->StaticText59}, {&w->StaticText60, &w->StaticText61},
      {&w->StaticText62, &w->StaticText63}, {&w->StaticText64, &w->StaticText65},
  };
  for (const auto& row : rows) PrintCells(engine, {AnyCell(*row[0]), AnyCell(*row[1])});
  engine.EmptyLines(1);
  engine.SelectTabStops(kBreakHeadingStops);
  // The TAB in the lead uses up the first heading stop. CSV has no lead, since the TAB would add
  // an empty field and push "Time" out of the first one.
  PrintHeaderLine(engine, w->HeaderControl, kBreakHeadings, OutputMode == kOutputCsv ? "" : " \t");
  // Must stand between the heading and the rows, which would otherwise be set at the heading's
  // stops.
  engine.SelectTabStops(kBreakRowStops);
  PrintListRows(engine, w->ListView, 0);
  engine.EmptyLines(1);
}

}  // namespace transfer
