#include "transfer/report/adsl_sections.h"

#include <initializer_list>
#include <string>

#include "common/lang_text.h"
#include "common/settings_values.h"
#include "transfer/decode/adsl_result.h"
#include "transfer/decode/adsl_texts.h"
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

using common::GetLangText;

constexpr TabStopTable kSysStops = MakeTabStopTable({24, 40, 50});
constexpr TabStopTable kCableH1Stops = MakeTabStopTable({21, 30, 42, 58}, {21, 30, 45, 58}, {21, 30, 42, 58});
constexpr TabStopTable kCableH2Stops = MakeTabStopTable({10, 22, 33, 46, 60});
constexpr TabStopTable kCableSegmentStops = MakeTabStopTable({22, 30, 36, 46, 60});  // also H3
constexpr TabStopTable kCableBreakpointStops = MakeTabStopTable({10});
constexpr TabStopTable kSummaryStops = MakeTabStopTable({22, 30, 36, 48}, {22, 30, 36, 54}, {22, 30, 36, 48});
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
constexpr TabStopTable kDmmStops = MakeTabStopTable({30, 35, 43, 49, 54}, {30, 38, 46, 52, 57}, {30, 35, 43, 49, 54});

constexpr int kCableSegments = 12;
constexpr int kCableBreakpoints = 11;

// A cell of a line: a text, an empty cell, or an empty cell that only CSV
// has (it keeps the CSV heading columns over their data columns).
struct Cell {
  enum Kind { Text, Empty, CsvEmpty } kind;
  std::string text;
};
const Cell kE{Cell::Empty, {}};
const Cell kCsv{Cell::CsvEmpty, {}};
Cell T(std::string text) { return {Cell::Text, std::move(text)}; }
Cell L(const gui::StaticText* label) { return T(label ? label->Caption() : std::string()); }
Cell V(const gui::Edit* edit) { return T(edit ? edit->Text() : std::string()); }
// Section i of a header row of the result window as it shows it.
Cell S(const TAutoResultForm& w, int row, int i) {
  const gui::HeaderSection* s = i < kSectionsPerRow ? w.SectionTable[row][i] : nullptr;
  return T(s ? s->Text() : std::string());
}

// The cells joined by TAB under stops; an empty first cell is one blank
// outside CSV, where the line begins with the TAB instead.
void WriteLine(ReportEngine& engine, const TabStopTable& stops, std::initializer_list<Cell> cells,
               uint8_t indent = 4) {
  const bool csv = OutputMode == kOutputCsv;
  engine.SelectTabStops(stops);
  engine.SetLine("");
  bool first = true;
  for (const Cell& c : cells) {
    if (c.kind == Cell::CsvEmpty && !csv) continue;
    if (!first) engine.AppendLine("\t");
    if (c.kind == Cell::Text) engine.AppendLine(c.text);
    if (c.kind == Cell::Empty && first && !csv) engine.AppendLine(" ");
    first = false;
  }
  engine.PrintLine(indent);
}

const char* Verdict(bool passed) { return VerdictText(passed); }

// The ADSL window and area of the active slot; both null unless both exist.
struct AdslView {
  TResAdslForm* window = nullptr;
  AdslResultArea* area = nullptr;
  explicit operator bool() const { return window && area; }
  void Show(uint32_t page) const {
    area->Page = page;
    window->ShowResultPage();
  }
};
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
  return a ? a->Page : 0;
}
double AdslRowVerdict(const AutoResultSlot& slot, int line, VerdictColumn column, int row) {
  const auto* a = dynamic_cast<const AdslResultArea*>(slot.TypeArea.get());
  if (!a || line < 0 || line >= kAdslLines || row < 0) return -1;
  if (column == VerdictColumn::Loss) {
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
    default: break;
  }
  return block && row < kAdslGridPoints ? block->FailFlags[row] : -1;
}

}  // namespace

void WriteToneSysLines(ReportEngine& engine, const TSysParamForm& f) {
  engine.SetLine(f.Caption());
  engine.PrintLine(0);
  auto st = [&f](int n) { return L(f.StaticText(n)); };
  auto ed = [&f](int n) { return V(f.Edit(n)); };
  WriteLine(engine, kSysStops, {kE, st(1), st(2)});
  WriteLine(engine, kSysStops, {st(3), ed(1), ed(2), st(4)});
  WriteLine(engine, kSysStops, {kE, ed(3), ed(4), st(5)});
  WriteLine(engine, kSysStops, {st(6), ed(5), ed(6), st(7)});
  WriteLine(engine, kSysStops, {kE, ed(7), ed(8), st(8)});
  WriteLine(engine, kSysStops, {st(9), ed(9), ed(10), st(10)});
  WriteLine(engine, kSysStops, {st(11), ed(11), ed(12), st(12)});
  WriteLine(engine, kSysStops, {st(13), ed(13), ed(14), st(14)});
  WriteLine(engine, kSysStops, {st(15), ed(15), ed(16), st(16)});
  // The line impedance has no up-stream value; the unit stays in its column.
  WriteLine(engine, kSysStops, {st(17), ed(17), T(""), st(18)});
  WriteLine(engine, kSysStops, {st(19), ed(18)});
}

void WriteToneCableLines(ReportEngine& engine, const TCabParamForm& f) {
  engine.SetLine(f.Caption());
  engine.PrintLine(0);
  auto st = [&f](int n) { return L(f.StaticText(n)); };
  auto ed = [&f](int n) { return V(f.Edit(n)); };
  WriteLine(engine, kCableH1Stops, {st(1), kCsv, st(4), st(7), kCsv, st(11), st(14)});
  WriteLine(engine, kCableH2Stops, {st(2), st(3), st(5), st(8), kCsv, st(12), st(15)});
  WriteLine(engine, kCableSegmentStops, {kE, kCsv, st(6), st(9), st(10), st(13), st(16)});
  // Segment k lies between breakpoints k - 1 and k; the table ends after
  // the row of the first breakpoint not in use (its tone is one blank).
  for (int k = 1; k <= kCableSegments; ++k) {
    WriteLine(engine, kCableSegmentStops,
              {kE, kCsv, ed(39 + k), ed(59 + k), ed(79 + k), ed(99 + k), ed(119 + k)});
    if (k > kCableBreakpoints) break;
    WriteLine(engine, kCableBreakpointStops, {ed(k - 1), ed(19 + k)});
    const gui::Edit* tone = f.Edit(k - 1);
    if (tone && tone->Text() == " ") break;
  }
}

void WriteToneSummaryLine(ReportEngine& engine, const TAutoResultForm& window, bool passed) {
  WriteLine(engine, kSummaryStops,
            {T(GetLangText(kResultHeading)), T(window.StaticText8.Caption() + GetLangText(kSummarySuffix)),
             T(Verdict(passed))},
            0);
}

void WriteToneResultBlock(ReportEngine& engine, const ToneWindowTexts& w, bool linePassed) {
  // A capacity passes as the user sees it: black, not red.
  auto colour = [](const gui::Edit* e) { return T(Verdict(e && e->GetFont().Color == gui::clBlack)); };
  const auto& st = w.Summary;
  const auto& ed = w.SummaryEdits;
  WriteLine(engine, kSummaryStops, {S(*w.Window, 1, 0)});
  WriteLine(engine, kSummaryStops, {L(st[0])});
  WriteLine(engine, kSummaryStops, {L(st[1]), V(ed[0]), L(st[2]), colour(ed[0])});
  WriteLine(engine, kSummaryStops, {L(st[3]), V(ed[1]), L(st[4]), colour(ed[1])});
  WriteLine(engine, kSummaryStops, {L(st[5])});
  WriteLine(engine, kSummaryStops, {L(st[6]), V(ed[2]), L(st[7])});
  WriteLine(engine, kSummaryStops, {L(st[8]), V(ed[3]), L(st[9])});
  WriteLine(engine, kSummaryStops, {L(&w.Window->StaticText8), T(Verdict(linePassed))});
  engine.EmptyLines(1);
}

void WriteTonePageTable(ReportEngine& engine, const TAutoResultForm& w) {
  WriteLine(engine, kTa1Stops, {kE, kCsv, kCsv, kCsv, S(w, 0, 0), kCsv, kCsv, S(w, 0, 1)});
  WriteLine(engine, kTa2Stops,
            {kE, kCsv, S(w, 1, 1), kCsv, S(w, 1, 2), S(w, 1, 3), S(w, 1, 4), S(w, 1, 5), S(w, 1, 6), S(w, 1, 7)});
  WriteLine(engine, kTa3Stops,
            {S(w, 2, 0), kCsv, S(w, 2, 1), kCsv, S(w, 2, 2), S(w, 2, 3), S(w, 2, 4), S(w, 2, 5), S(w, 2, 6), S(w, 2, 7)});
  WriteLine(engine, kTa4Stops,
            {S(w, 3, 0), S(w, 3, 1), S(w, 3, 2), kCsv, S(w, 3, 3), S(w, 3, 4), S(w, 3, 5), S(w, 3, 6), S(w, 3, 7),
             S(w, 3, 8)});
  WriteLine(engine, kTa5Stops, {kE, kCsv, S(w, 4, 0)});
  engine.SelectTabStops(kToneRowStops);
  PrintListRows(engine, w.ListView, 0);
  engine.EmptyLines(1);
}

void WriteGridPageTable(ReportEngine& engine, const TAutoResultForm& w, int firstPoint) {
  WriteLine(engine, kTb1Stops,
            {kE, kCsv, S(w, 0, 1), kCsv, S(w, 0, 2), kCsv, S(w, 0, 3), kCsv, S(w, 0, 4), kCsv, S(w, 0, 5), kCsv,
             S(w, 0, 6)});
  WriteLine(engine, kTb2Stops,
            {S(w, 1, 0), kCsv, S(w, 1, 1), kCsv, kCsv, kCsv, S(w, 1, 2), kCsv, kCsv, kCsv, S(w, 1, 3)});
  WriteLine(engine, kTb3Stops,
            {S(w, 2, 0), S(w, 2, 1), S(w, 2, 2), kCsv, kCsv, kCsv, S(w, 2, 3), kCsv, kCsv, kCsv, S(w, 2, 4)});
  WriteLine(engine, kTb4Stops,
            {kE, kCsv, S(w, 3, 0), kCsv, S(w, 3, 1), kCsv, S(w, 3, 2), kCsv, S(w, 3, 3), kCsv, S(w, 3, 4), kCsv,
             S(w, 3, 5)});
  engine.SelectTabStops(kGridRowStops);
  PrintListRows(engine, w.ListView, firstPoint);
  engine.EmptyLines(1);
}

void WriteDmmPageTable(ReportEngine& engine, const ToneWindowTexts& w) {
  const auto& st = w.Dmm;  // StaticText101 is st[0]
  const auto& ed = w.DmmEdits;  // Edit100 is ed[0]
  WriteLine(engine, kDmmStops, {L(st[0]), kE, V(ed[0]), L(st[1])});
  WriteLine(engine, kDmmStops, {L(st[2]), L(st[3]), V(ed[1]), L(st[4]), V(ed[5])});
  WriteLine(engine, kDmmStops, {kE, L(st[5]), V(ed[2]), L(st[6]), V(ed[6])});
  WriteLine(engine, kDmmStops, {kE, L(st[7]), V(ed[3]), L(st[8]), V(ed[7])});
  WriteLine(engine, kDmmStops, {L(st[9]), kE, V(ed[4]), L(st[10])});
  engine.EmptyLines(1);
}

void ReportAdslSysPage(TPrintForm& form) {
  if (!ActiveAdslView() || !SysAdslForm) return;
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
  const uint32_t saved = v.area->Page;
  v.Show(1);
  WriteToneSummaryLine(engine, *v.window, v.area->Verdict == 1);
  for (int line = 0; line < kAdslLines; ++line) {
    ReportAdslResultBlock(form, line);
    if (common::LongResultOption == 1) ReportAdslResultTable(form, line);
  }
  v.Show(saved);
}

void ReportAdslResultBlock(TPrintForm& form, int line) {
  const AdslView v = ActiveAdslView();
  if (!v || line < 0 || line >= kAdslLines || v.area->LineHasTones[line] == 0) return;
  v.Show(FirstPage(line));
  WriteToneResultBlock(form.Engine, ToneWindowTextsOf(*v.window), v.area->LineVerdict[line] == 1);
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
    WriteDmmPageTable(engine, ToneWindowTextsOf(*v.window));
  }
}

void RegisterAdslReport() {
  SetAutoReportWindow(AutoTestType::Adsl, ReadReportWindow<TResAdslForm, SystemLayoutTexts<TResAdslForm>>);
  SetAutoVerdictReader(AutoTestType::Adsl, {AdslResultPage, AdslRowVerdict});
}

}  // namespace transfer
