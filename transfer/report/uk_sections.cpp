#include "transfer/report/uk_sections.h"

#include <string>

#include "common/lang_text.h"
#include "common/settings_values.h"
#include "transfer/decode/uk_result.h"
#include "transfer/report/cell_line.h"
#include "transfer/report/print_form.h"
#include "transfer/report/report_lines.h"
#include "transfer/report/report_windows.h"
#include "transfer/report/section_cells.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/cab_uk_form.h"
#include "transfer/views/auto/res_uk_form.h"
#include "transfer/views/auto/sys_param_forms.h"
#include "transfer/views/auto/uk_views.h"

namespace transfer {
namespace {

using common::GetLangText;

constexpr TabStopTable kCableH1Stops =
    MakeTabStopTable({21, 30, 42, 58, 69, 77}, {21, 30, 45, 58, 69, 77}, {21, 30, 42, 58, 69, 77});
constexpr TabStopTable kCableH2Stops = MakeTabStopTable({7, 20, 33, 46, 60, 70});
constexpr TabStopTable kCableH3Stops = MakeTabStopTable({21, 30, 36, 46, 60, 70});
constexpr TabStopTable kCableRowStops = MakeTabStopTable({7, 20, 30, 36, 44, 58});
constexpr TabStopTable kSummaryStops = MakeTabStopTable({20, 30, 36, 48}, {20, 30, 36, 54}, {20, 30, 36, 48});
constexpr TabStopTable kTableAStops = MakeTabStopTable({19, 33, 42, 49, 60, 67, 76});
constexpr TabStopTable kTableBStops = MakeTabStopTable({5, 15, 25, 36, 52, 71});
constexpr TabStopTable kTableCStops = MakeTabStopTable({5, 14, 26, 39, 57, 73});
constexpr TabStopTable kTableDStops = MakeTabStopTable({13, 27, 33, 43, 49, 61, 67, 77});
constexpr TabStopTable kRowStops =
    MakeTabStopTable({5, 13, 15, 23, 25, 33, 35, 41, 43, 49, 51, 58, 60, 67, 69, 75, 77});
constexpr TabStopTable kValueStops = MakeTabStopTable({30, 32, 39});

constexpr int kCablePanels = 12;
// The first edit of the frequency column and of the five limit columns;
// panel r adds r.
constexpr int kCableColumns[] = {20, 40, 60, 80, 100, 120};
constexpr int kFreqColumnFirst = kCableColumns[0];


// The UK window and area of the active slot; both null unless both exist.
struct UkView {
  TResUkForm* window = nullptr;
  UkResultArea* area = nullptr;
  explicit operator bool() const { return window && area; }
  void Show(uint32_t page) const {
    area->Page = page;
    window->ShowResultPage();
  }
  bool LineMeasured(int line) const { return line >= 0 && line < kUkLines && area->Lines[line].LinePresent != 0; }
};
UkView ActiveUkView() {
  AutoResultSlot* slot = ActiveAuto();
  auto* window = slot ? dynamic_cast<TResUkForm*>(slot->Window) : nullptr;
  UkResultArea* area = window ? window->OwnUk() : nullptr;
  return area ? UkView{window, area} : UkView{};
}

// A value of the conductor-resistance or noise group with its mark: "X"
// when the window shows it in pure red (out of limits), else " ".
void MarkedValueLine(ReportEngine& engine, const gui::StaticText& name, const gui::Edit& value,
                     const gui::StaticText& unit) {
  const char* mark = value.GetFont().Color == gui::clRed ? "X" : " ";
  CellLine().Cell(name.Caption()).Cell(mark).Cell(value.Text()).Cell(unit.Caption()).Print(engine);
}

// The cable rows of the page the view shows, up to the first panel whose
// frequency is one blank; the row stops go in before the first row of the
// table. Returns whether every panel held a row.
bool WriteCablePanels(ReportEngine& engine, const TCabUkForm& f, bool& anyRow) {
  for (int r = 0; r < kCablePanels; ++r) {
    if (TextOf(f.Edit(kFreqColumnFirst + r)) == " ") return false;
    if (!anyRow) engine.SelectTabStops(kCableRowStops);
    anyRow = true;
    auto ed = [&f, r](int column) { return TextOf(f.Edit(kCableColumns[column] + r)); };
    CellLine().EmptyOutsideCsv().Cell(ed(0)).Cell(ed(1)).Cell(ed(2)).Cell(ed(3)).Cell(ed(4)).Cell(ed(5)).Print(engine);
  }
  return true;
}

// Line B and C of a line table: a header row of quantities or units over
// the table's CSV columns.
void WriteQuantityLine(ReportEngine& engine, const gui::HeaderControl& header) {
  auto s = [&header](int n) { return SectionText(header, n); };
  CellLine()
      .Cell(s(0))
      .Cell(s(1))
      .CsvGap()
      .Cell(s(2))
      .CsvGap()
      .Cell(s(3))
      .CsvGap(3)
      .Cell(s(4))
      .CsvGap(3)
      .Cell(s(5))
      .Print(engine);
}

// The verdict of a table row's cell as the window shows it in the list:
// list row n is the n-th frequency with a limit, the line the page's.
uint32_t UkResultPage(const AutoResultSlot& slot) {
  const auto* a = dynamic_cast<const UkResultArea*>(slot.TypeArea.get());
  return a ? a->Page : 0;
}
int ListedFrequency(const UkResultArea& a, int row) {
  for (int k = 0; k < kUkFrequencies; ++k) {
    if (a.AnyLimit[k] == 1 && row-- == 0) return k;
  }
  return -1;
}
double UkRowVerdict(const AutoResultSlot& slot, int line, VerdictColumn column, int row) {
  const auto* a = dynamic_cast<const UkResultArea*>(slot.TypeArea.get());
  if (!a || line < 0 || line >= kUkLines || row < 0) return -1;
  const int k = ListedFrequency(*a, row);
  if (k < 0) return -1;
  const UkLine& l = a->Lines[line];
  switch (column) {
    case VerdictColumn::LossPerKm: return l.UkLoss.Marks[k];
    case VerdictColumn::Loss: return l.TotalLoss.Marks[k];
    case VerdictColumn::ImpedanceMaster: return l.UkImpedanceMaster.Marks[k];
    case VerdictColumn::ImpedanceSlave: return l.UkImpedanceSlave.Marks[k];
    case VerdictColumn::ReturnLossMaster: return l.UkReturnLossMaster.Marks[k];
    case VerdictColumn::ReturnLossSlave: return l.UkReturnLossSlave.Marks[k];
    case VerdictColumn::BalanceMaster: return l.UkBalanceMaster.Marks[k];
    case VerdictColumn::BalanceSlave: return l.UkBalanceSlave.Marks[k];
    default: return -1;
  }
}

}  // namespace

void ReportUkSysPage(TPrintForm& form) {
  const UkResultArea* a = ActiveUkArea();
  if (!a || !SysUkForm) return;
  ReportEngine& engine = form.Engine;
  TSysUkForm& f = *SysUkForm;
  FillSysUkForm(f);
  engine.SetLine(f.Caption());
  engine.PrintLine(0);
  engine.SelectTabStops(kSystemLineStops);
  auto st = [&f](int n) { return CaptionOf(f.StaticText(n)); };
  auto ed = [&f](int n) { return TextOf(f.Edit(n)); };
  CellLine().Cell(st(13)).Cell(ed(7)).Cell(st(14)).Print(engine);
  // By the system code, whatever the dialog's rows show.
  if (a->UkSystemCode == kUkCodeWithCoils) {
    CellLine().Cell(st(1)).Cell(ed(1)).Print(engine);
    CellLine().Cell(st(3)).Cell(ed(2)).Cell(st(4)).Print(engine);
  }
  CellLine().Cell(st(5)).Cell(ed(3)).Cell(st(6)).Print(engine);
  CellLine().Cell(st(7)).Cell(ed(4)).Cell(st(8)).Print(engine);
  CellLine().Cell(st(9)).Cell(ed(5)).Cell(st(10)).Print(engine);
  CellLine().Cell(st(11)).Cell(ed(6)).Print(engine);
}

void ReportUkCablePage(TPrintForm& form) {
  if (!ActiveUkArea() || !CabUkForm) return;
  ReportEngine& engine = form.Engine;
  TCabUkForm& f = *CabUkForm;
  FillCabUkForm(f);
  // "Cable parameters 1." names the view's page; the report has both.
  const std::string& caption = f.Caption();
  engine.SetLine(caption.substr(0, caption.size() >= 3 ? caption.size() - 3 : 0));
  engine.PrintLine(0);
  auto st = [&f](int n) { return CaptionOf(f.StaticText(n)); };
  engine.SelectTabStops(kCableH1Stops);
  CellLine().Cell(st(1)).Cell(st(4)).Cell(st(7)).CsvGap().Cell(st(11)).Cell(st(14)).Print(engine);
  engine.SelectTabStops(kCableH2Stops);
  CellLine().BlankOutsideCsv().Cell(st(2)).Cell(st(5)).Cell(st(8)).CsvGap().Cell(st(12)).Cell(st(15)).Print(engine);
  engine.SelectTabStops(kCableH3Stops);
  CellLine().Blank().Cell(st(6)).Cell(st(9)).Cell(st(10)).Cell(st(13)).Cell(st(16)).Print(engine);
  // Page 2 continues the table only after a full page 1; its twelfth
  // panel is always blank, so the walk ends there at the latest.
  bool anyRow = false;
  if (WriteCablePanels(engine, f, anyRow)) {
    f.CablePage = 2;
    f.ShowCablePage();
    WriteCablePanels(engine, f, anyRow);
  }
  f.CablePage = 1;
  f.ShowCablePage();
  engine.EmptyLines(1);
  auto ed = [&f](int n) { return TextOf(f.Edit(n)); };
  CellLine().Cell(st(30)).Cell(st(31)).Cell(st(32)).Cell(ed(200)).Print(engine);
  if (f.GroupBox3.Visible()) CellLine().Cell(st(40)).Cell(st(41)).Cell(st(42)).Cell(ed(210)).Print(engine);
}

void ReportUkResultSummary(TPrintForm& form) {
  const UkView v = ActiveUkView();
  if (!v) return;
  ReportEngine& engine = form.Engine;
  const uint32_t saved = v.area->Page;
  v.Show(v.area->Lines[0].LinePresent == 1 ? 1 : 2);
  engine.SelectTabStops(kSummaryStops);
  CellLine()
      .Cell(GetLangText(kResultHeading))
      .Cell(v.window->StaticText8.Caption() + GetLangText(kSummarySuffix))
      .Cell(VerdictText(v.area->Verdict == 1))
      .Print(engine, 0);
  for (int line = 0; line < kUkLines; ++line) {
    ReportUkResultBlock(form, line);
    if (common::LongResultOption == 1) ReportUkResultTable(form, line);
  }
  v.Show(saved);
}

void ReportUkResultBlock(TPrintForm& form, int line) {
  const UkView v = ActiveUkView();
  if (!v || !v.LineMeasured(line)) return;
  ReportEngine& engine = form.Engine;
  v.Show(static_cast<uint32_t>(line) + 1);
  // The summary's stops again: a long report has a table before Line 2.
  engine.SelectTabStops(kSummaryStops);
  CellLine()
      .Cell(SectionText(v.window->HeaderControl1, 0))
      .Cell(v.window->StaticText8.Caption())
      .EmptyOutsideCsv()
      .Cell(VerdictText(v.area->Lines[line].UkLineVerdict == 1))
      .Print(engine);
}

void ReportUkResultTable(TPrintForm& form, int line) {
  const UkView v = ActiveUkView();
  if (!v || !v.LineMeasured(line)) return;
  ReportEngine& engine = form.Engine;
  v.Show(static_cast<uint32_t>(line) + 1);
  const TResUkForm& w = *v.window;
  engine.SelectTabStops(kTableAStops);
  CellLine lineA;
  lineA.Cell("").Cell(SectionText(w.HeaderControl1, 1));
  for (int n = 2; n <= 7; ++n) lineA.CsvGap().Cell(SectionText(w.HeaderControl1, n));
  lineA.Print(engine);
  engine.SelectTabStops(kTableBStops);
  WriteQuantityLine(engine, w.HeaderControl2);
  engine.SelectTabStops(kTableCStops);
  WriteQuantityLine(engine, w.HeaderControl3);
  engine.SelectTabStops(kTableDStops);
  CellLine lineD;
  lineD.Blank().Cell(SectionText(w.HeaderControl4, 0)).CsvGap(3).Cell(SectionText(w.HeaderControl4, 1));
  for (int n = 2; n <= 7; ++n) lineD.CsvGap().Cell(SectionText(w.HeaderControl4, n));
  lineD.Print(engine);
  engine.SelectTabStops(kRowStops);
  PrintListRows(engine, w.ListView, 0);
  engine.EmptyLines(1);
  engine.SelectTabStops(kValueStops);
  const UkLine& l = v.area->Lines[line];
  if (l.ConductorResistance.Present == 1) {
    CellLine().Cell(w.StaticText100.Caption()).Print(engine);
    CellLine().Cell(w.StaticText101.Caption()).Cell("").Cell(w.Edit100.Text()).Cell(w.StaticText102.Caption()).Print(
        engine);
    MarkedValueLine(engine, w.StaticText103, w.Edit101, w.StaticText104);
  }
  if (l.UkNoiseMaster.Present == 1) {
    CellLine().Cell(w.StaticText200.Caption()).Print(engine);
    MarkedValueLine(engine, w.StaticText201, w.Edit200, w.StaticText202);
    MarkedValueLine(engine, w.StaticText203, w.Edit201, w.StaticText204);
  }
  engine.EmptyLines(1);
}

void RegisterUkReport() {
  SetAutoReportWindow(AutoTestType::Uk, ReadReportWindow<TResUkForm, SystemLayoutTexts<TResUkForm>>);
  SetAutoVerdictReader(AutoTestType::Uk, {UkResultPage, UkRowVerdict});
}

}  // namespace transfer
