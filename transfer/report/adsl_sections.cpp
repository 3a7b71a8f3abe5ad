/*
 * Prints the ADSL sections from texts read back out of the dialogs and the result window, not from
 * the measured values. A section function looks up the active slot's window and area, fills a
 * dialog or turns the window to a page, and hands it to a Write function, which selects tab stops
 * and prints cells. The Write functions read whatever is on display, so the filling or page turn
 * must come first. The verdict readers stand apart: they take a slot and map a table row to a fail
 * flag in its area.
 */
#include "transfer/report/adsl_sections.h"

#include <string>

#include "common/lang_text.h"
#include "common/settings_values.h"
#include "transfer/decode/adsl_result.h"
#include "transfer/decode/adsl_texts.h"
#include "transfer/report/cell_line.h"
#include "transfer/report/dsl_line_sections.h"
#include "transfer/report/print_form.h"
#include "transfer/report/report_lines.h"
#include "transfer/report/report_windows.h"
#include "transfer/report/section_cells.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/adsl_views.h"
#include "transfer/views/auto/cab_param_forms.h"
#include "transfer/views/auto/sys_param_forms.h"

namespace transfer {
namespace {

constexpr TabStopTable kCableH1Stops = MakeTabStopTable({21, 30, 42, 58}, {21, 30, 45, 58}, {21, 30, 42, 58});
constexpr TabStopTable kCableH2Stops = MakeTabStopTable({10, 22, 33, 46, 60});
constexpr TabStopTable kCableSegmentStops = MakeTabStopTable({22, 30, 36, 46, 60});  // also H3
constexpr TabStopTable kCableBreakpointStops = MakeTabStopTable({10});
constexpr TabStopTable kTa1Stops = MakeTabStopTable({34, 62});
constexpr TabStopTable kTa2Stops = MakeTabStopTable({19, 29, 37, 46, 55, 64, 73});
constexpr TabStopTable kTa3Stops = MakeTabStopTable({20, 29, 38, 45, 55, 65, 73});
constexpr TabStopTable kTa4Stops = MakeTabStopTable({12, 21, 30, 38, 46, 56, 65, 74});
constexpr TabStopTable kTa5Stops = MakeTabStopTable({20});
constexpr TabStopTable kToneRowStops = MakeTabStopTable({9, 19, 21, 28, 38, 48, 55, 65, 76});
constexpr TabStopTable kTb1Stops = MakeTabStopTable({19, 29, 41, 51, 64, 74});
constexpr TabStopTable kTb2Stops = MakeTabStopTable({22, 45, 69}, {25, 45, 69}, {22, 45, 69});
constexpr TabStopTable kTb3Stops = MakeTabStopTable({12, 26, 48, 72});
constexpr TabStopTable kTb4Stops = MakeTabStopTable({20, 30, 43, 52, 65, 75});
constexpr TabStopTable kGridRowStops = MakeTabStopTable({9, 19, 21, 29, 31, 41, 43, 51, 53, 64, 66, 74, 76});

// Eleven breakpoints part the range into twelve segments, so the last segment row has no
// breakpoint row after it.
constexpr int kCableSegments = 12;
constexpr int kCableBreakpoints = 11;

// Section i of a header row of the result window as it shows it.
std::string S(const TAutoResultForm& w, int row, int i) {
  // An index past the row's end or a missing section gives an empty text, so the heading line
  // still gets its cell. The row itself is not checked and must be one the window has.
  const gui::HeaderSection* s = i < kSectionsPerRow ? w.SectionTable[row][i] : nullptr;
  return s ? s->Text() : std::string();
}

// The ADSL window and area of the active slot; both null unless both exist.
struct AdslView {
  TResAdslForm* window = nullptr;
  AdslResultArea* area = nullptr;
  explicit operator bool() const { return window && area; }
  // The page is stored in the area first, because the window's call takes no page number. The
  // window stays on that page until the next Show; putting the user's page back is left to the
  // caller.
  void Show(uint32_t page) const {
    area->Page = page;
    window->ShowResultPage();
  }
};
// A slot whose window is of another type fails the cast and gives an empty view, so callers need
// just one test before using both pointers.
AdslView ActiveAdslView() {
  AutoResultSlot* slot = ActiveAuto();
  auto* window = slot ? dynamic_cast<TResAdslForm*>(slot->Window) : nullptr;
  AdslResultArea* area = window ? window->OwnAdsl() : nullptr;
  return area ? AdslView{window, area} : AdslView{};
}

uint32_t FirstPage(int line) { return line == 0 ? 1 : 4; }

// The verdict of a table row's cell, as the window shows it in the list.
// On the tone pages the row is the list's row, which shows the tone the
// list filler put there (the tones between the bands are not listed, and
// the full tone range starts at index 0); on the grid pages it is the grid
// point's index. A tone or point outside the area's arrays has none.
uint32_t AdslResultPage(const AutoResultSlot& slot) {
  const auto* a = dynamic_cast<const AdslResultArea*>(slot.TypeArea.get());
  // Pages count from 1, so 0 tells that the slot holds no ADSL area.
  return a ? a->Page : 0;
}
// The result is the stored fail flag, or -1 where there is no verdict. The area comes from the
// slot passed in, not from the active one, and neither the window nor its page is touched.
double AdslRowVerdict(const AutoResultSlot& slot, int line, VerdictColumn column, int row) {
  const auto* a = dynamic_cast<const AdslResultArea*>(slot.TypeArea.get());
  if (!a || line < 0 || line >= kAdslLines || row < 0) return -1;
  if (column == VerdictColumn::Loss) {
    // The list row is not a tone index, so it is translated first. The switch is read at this
    // moment, so a row finds its own tone only under the setting its list was filled with.
    const int t = AdslListedTone(*a, FullToneRangeSwitch == 1, row);
    return t >= 0 ? a->LossFailFlags[line][t] : -1;
  }
  const CheckedCurveBlock<kAdslGridPoints, 6>* block = nullptr;
  switch (column) {
    case VerdictColumn::ReturnLossRemote: block = &a->ReturnLossRemote[line]; break;
    case VerdictColumn::ReturnLossCentral: block = &a->ReturnLossCentral[line]; break;
    case VerdictColumn::ImpedanceRemote: block = &a->ImpedanceRemote[line]; break;
    case VerdictColumn::ImpedanceCentral: block = &a->ImpedanceCentral[line]; break;
    case VerdictColumn::BalanceRemote: block = &a->BalanceRemote[line]; break;
    case VerdictColumn::BalanceCentral: block = &a->BalanceCentral[line]; break;
    // A column without a curve block leaves the pointer null and ends as -1 below.
    default: break;
  }
  return block && row < kAdslGridPoints ? block->FailFlags[row] : -1;
}

}  // namespace

// The dialog must have been filled before this call. Labels and edits are numbered separately: the
// first value line takes its name from label 3, its values from edits 1 and 2 and its unit from
// label 4.
void WriteToneSysLines(ReportEngine& engine, const TSysParamForm& f) {
  engine.SetLine(f.Caption());
  engine.PrintLine(0);
  auto st = [&f](int n) { return CaptionOf(f.StaticText(n)); };
  auto ed = [&f](int n) { return TextOf(f.Edit(n)); };
  engine.SelectTabStops(kSystemLineStops);
  CellLine().Blank().Cell(st(1)).Cell(st(2)).Print(engine);
  CellLine().Cell(st(3)).Cell(ed(1)).Cell(ed(2)).Cell(st(4)).Print(engine);
  // A second pair of values under the same name; the blank first cell keeps the values and the
  // unit in their columns.
  CellLine().Blank().Cell(ed(3)).Cell(ed(4)).Cell(st(5)).Print(engine);
  CellLine().Cell(st(6)).Cell(ed(5)).Cell(ed(6)).Cell(st(7)).Print(engine);
  CellLine().Blank().Cell(ed(7)).Cell(ed(8)).Cell(st(8)).Print(engine);
  // From here the two numberings run together: for 9 the name is label 9, the values are edits 9
  // and 10, and the unit is label 10.
  for (int n : {9, 11, 13, 15}) CellLine().Cell(st(n)).Cell(ed(n)).Cell(ed(n + 1)).Cell(st(n + 1)).Print(engine);
  // The line impedance has no up-stream value; the unit stays in its column.
  CellLine().Cell(st(17)).Cell(ed(17)).Cell("").Cell(st(18)).Print(engine);
  CellLine().Cell(st(19)).Cell(ed(18)).Print(engine);
}

// Three heading lines, then segment rows and breakpoint rows in turn. The two kinds of row have
// different stops, so the stops are selected again before each one.
void WriteToneCableLines(ReportEngine& engine, const TCabParamForm& f) {
  engine.SetLine(f.Caption());
  engine.PrintLine(0);
  auto st = [&f](int n) { return CaptionOf(f.StaticText(n)); };
  auto ed = [&f](int n) { return TextOf(f.Edit(n)); };
  engine.SelectTabStops(kCableH1Stops);
  CellLine().Cell(st(1)).CsvGap().Cell(st(4)).Cell(st(7)).CsvGap().Cell(st(11)).Cell(st(14)).Print(engine);
  engine.SelectTabStops(kCableH2Stops);
  CellLine().Cell(st(2)).Cell(st(3)).Cell(st(5)).Cell(st(8)).CsvGap().Cell(st(12)).Cell(st(15)).Print(engine);
  engine.SelectTabStops(kCableSegmentStops);
  CellLine().Blank().CsvGap().Cell(st(6)).Cell(st(9)).Cell(st(10)).Cell(st(13)).Cell(st(16)).Print(engine);
  // Segment k lies between breakpoints k - 1 and k; the table ends after
  // the row of the first breakpoint not in use (its tone is one blank).
  for (int k = 1; k <= kCableSegments; ++k) {
    engine.SelectTabStops(kCableSegmentStops);
    CellLine line;
    line.Blank().CsvGap();
    // The five limit columns lie 20 edits apart: segment 1 reads edits 40, 60, 80, 100 and 120,
    // segment 12 reads 51, 71, 91, 111 and 131.
    for (int column = 39; column <= 119; column += 20) line.Cell(ed(column + k));
    line.Print(engine);
    // Leaves after the twelfth segment; going on would read edits 11 and 31, which belong to no
    // breakpoint.
    if (k > kCableBreakpoints) break;
    engine.SelectTabStops(kCableBreakpointStops);
    // Breakpoint k has its tone in edit k - 1 and its second value in edit 19 + k, so the first
    // one reads edits 0 and 20.
    CellLine().Cell(ed(k - 1)).Cell(ed(19 + k)).Print(engine);
    const gui::Edit* tone = f.Edit(k - 1);
    // Tested after printing, so the unused breakpoint's row still appears. An empty text does not
    // match the single blank and would let the table run on.
    if (tone && tone->Text() == " ") break;
  }
}

// Nothing here selects a line: the title, rates and noise are those of the page on display, so the
// caller turns to the line's page first. The line's verdict comes in as an argument and must
// belong to that same line.
void WriteToneResultBlock(ReportEngine& engine, const TToneResultForm& w, bool linePassed) {
  engine.SelectTabStops(kDslSummaryStops);
  CellLine().Cell(S(w, 1, 0)).Print(engine);
  CellLine().Cell(w.StaticText10.Caption()).Print(engine);
  PrintRateLine(engine, w.StaticText11, w.Edit9, w.StaticText12);
  PrintRateLine(engine, w.StaticText13, w.Edit10, w.StaticText14);
  CellLine().Cell(w.StaticText15.Caption()).Print(engine);
  PrintValueLine(engine, w.StaticText16, w.Edit11, w.StaticText17);
  PrintValueLine(engine, w.StaticText18, w.Edit12, w.StaticText19);
  CellLine().Cell(w.StaticText8.Caption()).Cell(VerdictText(linePassed)).Print(engine);
  engine.EmptyLines(1);
}

void WriteTonePageTable(ReportEngine& engine, const TAutoResultForm& w) {
  engine.SelectTabStops(kTa1Stops);
  CellLine().Blank().CsvGap(3).Cell(S(w, 0, 0)).CsvGap(2).Cell(S(w, 0, 1)).Print(engine);
  engine.SelectTabStops(kTa2Stops);
  CellLine line2;
  // Section 0 of this row is the title that WriteToneResultBlock prints, so the table's cells
  // start at section 1.
  line2.Blank().CsvGap().Cell(S(w, 1, 1)).CsvGap();
  for (int i = 2; i <= 7; ++i) line2.Cell(S(w, 1, i));
  line2.Print(engine);
  engine.SelectTabStops(kTa3Stops);
  CellLine line3;
  line3.Cell(S(w, 2, 0)).CsvGap().Cell(S(w, 2, 1)).CsvGap();
  for (int i = 2; i <= 7; ++i) line3.Cell(S(w, 2, i));
  line3.Print(engine);
  engine.SelectTabStops(kTa4Stops);
  CellLine line4;
  line4.Cell(S(w, 3, 0)).Cell(S(w, 3, 1)).Cell(S(w, 3, 2)).CsvGap();
  for (int i = 3; i <= 8; ++i) line4.Cell(S(w, 3, i));
  line4.Print(engine);
  engine.SelectTabStops(kTa5Stops);
  CellLine().Blank().CsvGap().Cell(S(w, 4, 0)).Print(engine);
  engine.SelectTabStops(kToneRowStops);
  // Counting starts at 0 because the verdict reader expects the plain list row and finds the tone
  // itself.
  PrintListRows(engine, w.ListView, 0);
  engine.EmptyLines(1);
}

void WriteGridPageTable(ReportEngine& engine, const TAutoResultForm& w, int firstPoint) {
  // The first and the last heading row have a cell for each value column.
  auto valueColumns = [&w](CellLine& line, int row, int first) {
    // Six value columns: the first heading row has them in sections 1 to 6, after its blank cell,
    // the last one in sections 0 to 5.
    for (int i = first; i < first + 6; ++i) line.CsvGap().Cell(S(w, row, i));
  };
  engine.SelectTabStops(kTb1Stops);
  CellLine line1;
  line1.Blank();
  valueColumns(line1, 0, 1);
  line1.Print(engine);
  engine.SelectTabStops(kTb2Stops);
  CellLine().Cell(S(w, 1, 0)).CsvGap().Cell(S(w, 1, 1)).CsvGap(3).Cell(S(w, 1, 2)).CsvGap(3).Cell(S(w, 1, 3)).Print(
      engine);
  engine.SelectTabStops(kTb3Stops);
  CellLine()
      .Cell(S(w, 2, 0))
      .Cell(S(w, 2, 1))
      .Cell(S(w, 2, 2))
      .CsvGap(3)
      .Cell(S(w, 2, 3))
      .CsvGap(3)
      .Cell(S(w, 2, 4))
      .Print(engine);
  engine.SelectTabStops(kTb4Stops);
  CellLine line4;
  line4.Blank();
  valueColumns(line4, 3, 0);
  line4.Print(engine);
  engine.SelectTabStops(kGridRowStops);
  // The verdict reader indexes the flags by grid point, so the count starts at firstPoint: with 3,
  // the first row listed is judged by flag 3.
  PrintListRows(engine, w.ListView, firstPoint);
  engine.EmptyLines(1);
}

void ReportAdslSysPage(TPrintForm& form) {
  if (!ActiveAdslView() || !SysAdslForm) return;
  // Filling right before reading makes the lines show the active result, whatever the dialog held
  // before.
  FillSysAdslForm(*SysAdslForm);
  WriteToneSysLines(form.Engine, *SysAdslForm);
}

void ReportAdslCablePage(TPrintForm& form) {
  if (!ActiveAdslView() || !CabAdslForm) return;
  FillCabAdslForm(*CabAdslForm);
  WriteToneCableLines(form.Engine, *CabAdslForm);
}

void ReportAdslResultSummary(TPrintForm& form) {
  const AdslView v = ActiveAdslView();
  if (!v) return;
  ReportEngine& engine = form.Engine;
  // Taken before the first page turn, since the block and table functions below turn pages and do
  // not turn back. A user on page 5 finds page 5 again.
  const uint32_t saved = v.area->Page;
  v.Show(1);
  PrintDslSummaryLine(engine, v.window->StaticText8, v.area->Verdict);
  for (int line = 0; line < kAdslLines; ++line) {
    ReportAdslResultBlock(form, line);
    // The tables are tried even for a line without tones: its block is left out, but its grid or
    // DC page may still exist.
    if (common::LongResultOption == 1) ReportAdslResultTable(form, line);
  }
  v.Show(saved);
}

void ReportAdslResultBlock(TPrintForm& form, int line) {
  const AdslView v = ActiveAdslView();
  // The block needs the tone page, so a line without tones prints nothing, even if it has grid or
  // DC values.
  if (!v || line < 0 || line >= kAdslLines || v.area->LineHasTones[line] == 0) return;
  v.Show(FirstPage(line));
  WriteToneResultBlock(form.Engine, *v.window, v.area->LineVerdict[line] == 1);
}

void ReportAdslResultTable(TPrintForm& form, int line) {
  const AdslView v = ActiveAdslView();
  if (!v || line < 0 || line >= kAdslLines) return;
  ReportEngine& engine = form.Engine;
  const uint32_t first = FirstPage(line);
  if (v.area->LineHasTones[line] != 0) {
    v.Show(first);
    WriteTonePageTable(engine, *v.window);
  }
  if (v.area->LineHasGrid[line] != 0) {
    v.Show(first + 1);
    WriteGridPageTable(engine, *v.window, v.area->GridFirst);
  }
  if (v.area->Dc[line].LineHasDc != 0) {
    v.Show(first + 2);
    PrintDslDmmLines(engine, *v.window);
  }
}

// Enters the window reader and the verdict readers under the ADSL type; the page reader comes
// first in the pair.
void RegisterAdslReport() {
  SetAutoReportWindow(AutoTestType::Adsl, ReadReportWindow<TResAdslForm, SystemLayoutTexts<TResAdslForm>>);
  SetAutoVerdictReader(AutoTestType::Adsl, {AdslResultPage, AdslRowVerdict});
}

}  // namespace transfer
