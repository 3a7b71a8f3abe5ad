/*
 * Prints the sections of a Tova result by reading captions, edits and list rows back from the
 * result window, and the loss value from the result area. The sections find the window through the
 * active slot and have it lay itself out again before they read it; without a matching window and
 * area they print nothing. The summary calls the block and, when the window shows its tables, the
 * table. Tab stops have to be selected before the line they are meant for is printed.
 */
#include "transfer/report/tova_sections.h"

#include <string>
#include <vector>

#include "common/lang_text.h"
#include "transfer/report/auto_graph_source.h"
#include "transfer/report/print_form.h"
#include "transfer/report/report_lines.h"
#include "transfer/report/report_windows.h"
#include "transfer/report/section_cells.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/res_tova_form.h"

namespace transfer {
namespace {

using common::GetLangText;

const common::MultiLangText kTovaWord{"Tova"};
const common::MultiLangText kDbWord{"dB", " ", "дБ"};

constexpr TabStopTable kTovaStops = MakeTabStopTable({24, 30, 40, 50});

// The three heading lines and the list rows split the width differently, so each has its own stops
// and the table switches them before each line.
struct TovaTableStops {
  TabStopTable Header1, Header2, Header3, Rows;
};
constexpr TovaTableStops kResultStops{MakeTabStopTable({24, 42}), MakeTabStopTable({20, 27}),
                                      MakeTabStopTable({4, 10, 25, 43}), MakeTabStopTable({10, 20, 31, 41})};
constexpr TovaTableStops kExpertStops{
    MakeTabStopTable({30, 47}, {27, 45}, {30, 47}), MakeTabStopTable({21, 33}),
    MakeTabStopTable({5, 11, 31, 48}, {5, 11, 30, 47}, {5, 11, 31, 48}),
    MakeTabStopTable({4, 11, 23, 36, 47}, {4, 11, 23, 36, 46}, {4, 11, 23, 36, 47})};

constexpr int kTovaGraphs = 2;  // loss and noise

// The cast gives null when the active slot holds another kind of window, so callers need only one
// null test.
TResTovaForm* TovaWindow() {
  AutoResultSlot* slot = ActiveAuto();
  return slot ? dynamic_cast<TResTovaForm*>(slot->Window) : nullptr;
}

// The window of the active result, laid out anew; null with its area.
TResTovaForm* ShownTovaWindow() {
  TResTovaForm* window = TovaWindow();
  if (!window || !window->OwnTova()) return nullptr;
  window->ShowResultPage();
  return window;
}

bool Tova2(const TResTovaForm& window) { return window.ResultType() == static_cast<int>(AutoTestType::Tova2); }

}  // namespace

void RegisterTovaReportWindows() {
  for (AutoTestType type : {AutoTestType::Tova, AutoTestType::Tova2}) {
    // Both types are shown in the same window class, so one reader serves them.
    SetAutoReportWindow(type, ReadReportWindow<TResTovaForm, ObjectLayoutTexts<TResTovaForm>>);
  }
}

void ReportTovaSysPage(TPrintForm& form) {
  const TResTovaForm* w = ShownTovaWindow();
  if (!w) return;
  ReportEngine& engine = form.Engine;
  engine.SelectTabStops(kTovaStops);
  PrintCells(engine, {AnyCell(w->StaticText10)});
  PrintCells(engine, {AnyCell(w->StaticText11), AnyCell(w->Edit11), AnyCell(w->StaticText12)});
  // Visibility counts only after the fresh layout that ShownTovaWindow has just made.
  if (w->StaticText13.Visible()) {
    PrintCells(engine, {AnyCell(w->StaticText13), AnyCell(w->Edit12), AnyCell(w->StaticText14)});
  }
}

void ReportTovaResultSummary(TPrintForm& form) {
  const TResTovaForm* w = ShownTovaWindow();
  if (!w) return;
  form.Engine.SetLine(GetLangText(kResultHeading));
  form.Engine.PrintLine(0);
  ReportTovaResultBlock(form);
  // The table section does not test this itself; a caller that prints it directly has to.
  if (w->TablesShown()) ReportTovaResultTable(form);
}

void ReportTovaResultBlock(TPrintForm& form) {
  const TResTovaForm* w = ShownTovaWindow();
  if (!w) return;
  ReportEngine& engine = form.Engine;
  engine.SelectTabStops(kTovaStops);
  // The area needs no null test here, because ShownTovaWindow returns null without one.
  const TovaResultArea& a = *w->OwnTova();
  const std::string loss = FieldText(a.TovaValue.Text, sizeof a.TovaValue.Text);
  PrintCells(engine, {TextCell(GetLangText(kTovaWord)), {true, loss}, TextCell(GetLangText(kDbWord))});
  PrintCells(engine, {AnyCell(w->StaticText1000)});
  engine.EmptyLines(1);
}

void ReportTovaResultTable(TPrintForm& form) {
  const TResTovaForm* w = ShownTovaWindow();
  if (!w) return;
  ReportEngine& engine = form.Engine;
  const TovaTableStops& stops = Tova2(*w) ? kExpertStops : kResultStops;
  // The CSV headings stand above the list's five columns.
  const char* csvCell = OutputMode == kOutputCsv ? "\t" : "";

  engine.SelectTabStops(stops.Header1);
  engine.SetLine(SectionText(w->HeaderControl1, 0));
  // In CSV two tabs part the sections, putting them in columns 1, 3 and 5; otherwise one tab puts
  // them in 1, 2 and 3.
  for (int s = 1; s <= 2; ++s) {
    engine.AppendLine(csvCell);
    engine.AppendLine("\t");
    engine.AppendLine(SectionText(w->HeaderControl1, s));
  }
  engine.PrintLine(4);

  engine.SelectTabStops(stops.Header2);
  // The first cell stays empty. The two sections land in columns 3 and 4 in CSV, otherwise in 2
  // and 3.
  engine.SetLine("\t");
  engine.AppendLine(csvCell);
  engine.AppendLine(SectionText(w->HeaderControl2, 0));
  engine.AppendLine("\t");
  engine.AppendLine(SectionText(w->HeaderControl2, 1));
  engine.PrintLine(4);

  engine.SelectTabStops(stops.Header3);
  engine.SetLine(SectionText(w->HeaderControl3, 0));
  for (int s = 1; s <= 3; ++s) {
    engine.AppendLine("\t");
    // Only the last section is pushed one further, to column 5 in CSV instead of 4.
    if (s == 3) engine.AppendLine(csvCell);
    engine.AppendLine(SectionText(w->HeaderControl3, s));
  }
  engine.PrintLine(4);

  engine.SelectTabStops(stops.Rows);
  PrintListRows(engine, w->ListView, TovaListSpan(*w->OwnTova()).First);
  engine.EmptyLines(1);
}

void ReportTovaGraphs(TPrintForm& form) {
  TResTovaForm* w = TovaWindow();
  const TovaResultArea* a = w ? w->OwnTova() : nullptr;
  // A non-null area implies a non-null window, so w can be used after the first test.
  if (!a || !w->TablesShown()) return;
  std::vector<GraphStep> steps;
  // Measured and extrapolated loss share graph 0, so having both still gives one step.
  if (a->MeasuredLoss.Present == 1 || a->ExtrapolatedLoss.Present == 1) steps.push_back({0, 0});
  if (a->TovaNoise.Present == 1) steps.push_back({0, 1});
  w->ShowResultPage();
  AutoGraphSource source(*w, kTovaGraphs);
  ReportGraphSection(form.Engine, source, steps);
}

}  // namespace transfer
