#include "transfer/report/adsl2_sections.h"

#include "common/settings_values.h"
#include "transfer/decode/adsl2_result.h"
#include "transfer/decode/adsl2_texts.h"
#include "transfer/report/adsl_sections.h"
#include "transfer/report/cell_line.h"
#include "transfer/report/dsl_line_sections.h"
#include "transfer/report/print_form.h"
#include "transfer/report/report_lines.h"
#include "transfer/report/report_windows.h"
#include "transfer/report/section_cells.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/adsl2_views.h"
#include "transfer/views/auto/cab_param_forms.h"
#include "transfer/views/auto/psd_forms.h"
#include "transfer/views/auto/sys_param_forms.h"

namespace transfer {
namespace {

constexpr uint8_t kLineStandardWithPsd = 141;

constexpr TabStopTable kPsdHeadingStops = MakeTabStopTable({5, 12, 19, 30, 37, 44, 55, 62, 69, 80, 87, 94});
constexpr TabStopTable kPsdRowStops = MakeTabStopTable({4, 10, 20, 29, 35, 45, 54, 60, 70, 79, 85, 95});

// The ADSL2+ window and area of the active slot; both null unless both exist.
struct Adsl2View {
  TResAdsl2Form* window = nullptr;
  Adsl2ResultArea* area = nullptr;
  explicit operator bool() const { return window && area; }
  void Show(uint32_t page) const {
    area->Page = page;
    window->ShowResultPage();
  }
};
Adsl2View ActiveAdsl2View() {
  AutoResultSlot* slot = ActiveAuto();
  auto* window = slot ? dynamic_cast<TResAdsl2Form*>(slot->Window) : nullptr;
  Adsl2ResultArea* area = window ? window->OwnAdsl2() : nullptr;
  return area ? Adsl2View{window, area} : Adsl2View{};
}

// A value line of the dialog with no up-stream value: the name, the value,
// an empty cell, the unit in its column.
void WriteSingleValueLine(ReportEngine& engine, const TSysParamForm& f, int label, int edit, int unit) {
  engine.SelectTabStops(kSystemLineStops);
  CellLine()
      .Cell(CaptionOf(f.StaticText(label)))
      .Cell(TextOf(f.Edit(edit)))
      .Cell("")
      .Cell(CaptionOf(f.StaticText(unit)))
      .Print(engine);
}
bool EditShown(const TSysParamForm& f, int edit) {
  const gui::Edit* e = f.Edit(edit);
  return e && e->Visible();
}

// The verdict of a table row's cell as the window shows it in the list. A
// tone-page row shows the tone the list filler put there (from index 0
// with the full tone range); a grid-page row is the grid point's index. A
// tone or point outside the area's arrays has none.
uint32_t Adsl2ResultPage(const AutoResultSlot& slot) {
  const auto* a = dynamic_cast<const Adsl2ResultArea*>(slot.TypeArea.get());
  return a ? a->Page : 0;
}
double Adsl2RowVerdict(const AutoResultSlot& slot, int line, VerdictColumn column, int row) {
  const auto* a = dynamic_cast<const Adsl2ResultArea*>(slot.TypeArea.get());
  if (!a || line != 0 || row < 0) return -1;
  if (column == VerdictColumn::Loss) {
    const int k = Adsl2ListedTone(*a, FullToneRangeSwitch == 1, row);
    return k >= 0 ? a->LossFailFlags[k] : -1;
  }
  const CheckedCurveBlock<kAdsl2GridPoints, 6>* block = nullptr;
  switch (column) {
    case VerdictColumn::ReturnLossRemote: block = &a->ReturnLossRemote; break;
    case VerdictColumn::ReturnLossCentral: block = &a->ReturnLossCentral; break;
    case VerdictColumn::ImpedanceRemote: block = &a->ImpedanceRemote; break;
    case VerdictColumn::ImpedanceCentral: block = &a->ImpedanceCentral; break;
    case VerdictColumn::BalanceRemote: block = &a->BalanceRemote; break;
    case VerdictColumn::BalanceCentral: block = &a->BalanceCentral; break;
    default: break;
  }
  return block && row < kAdsl2GridPoints ? block->FailFlags[row] : -1;
}

}  // namespace

void ReportAdsl2SysPage(TPrintForm& form) {
  const Adsl2ResultArea* a = ActiveAdsl2Area();
  if (!a || !SysAdsl2Form) return;
  ReportEngine& engine = form.Engine;
  TSysAdsl2Form& f = *SysAdsl2Form;
  FillSysAdsl2Form(f);
  WriteToneSysLines(engine, f);
  if (a->Adsl2SystemCode != kLineStandardWithPsd) return;
  WriteSingleValueLine(engine, f, 20, 19, 21);  // TOVA
  // The filler shows MUS and ADLU only where the result has them.
  if (EditShown(f, 20)) WriteSingleValueLine(engine, f, 22, 20, 23);
  if (EditShown(f, 21)) WriteSingleValueLine(engine, f, 24, 21, 25);
  ReportPsdTable(form);
}

void ReportPsdTable(TPrintForm& form) {
  if (!PsdForm) return;
  ReportEngine& engine = form.Engine;
  engine.EmptyLines(1);
  PsdForm->SetFormA();
  engine.SetLine(PsdForm->Caption());
  engine.PrintLine(0);
  engine.SelectTabStops(kPsdHeadingStops);
  PrintHeaderLine(engine, PsdForm->HeaderControl, kPsdSections, {});
  engine.SelectTabStops(kPsdRowStops);
  // Tone, frequency and level in four groups a row; nothing to judge.
  PrintUnmarkedListRows(engine, PsdForm->ListView);
  engine.EmptyLines(1);
}

void ReportAdsl2CablePage(TPrintForm& form) {
  if (!ActiveAdsl2Area() || !CabAdsl2Form) return;
  FillCabAdsl2Form(*CabAdsl2Form);
  WriteToneCableLines(form.Engine, *CabAdsl2Form);
}

void ReportAdsl2ResultSummary(TPrintForm& form) {
  const Adsl2View v = ActiveAdsl2View();
  if (!v) return;
  const uint32_t saved = v.area->Page;
  v.Show(1);
  PrintDslSummaryLine(form.Engine, v.window->StaticText8, v.area->Verdict);
  ReportAdsl2ResultBlock(form, 0);
  if (common::LongResultOption == 1) ReportAdsl2ResultTable(form, 0);
  v.Show(saved);
}

void ReportAdsl2ResultBlock(TPrintForm& form, int line) {
  const Adsl2View v = ActiveAdsl2View();
  if (!v || line != 0) return;
  v.Show(1);
  WriteToneResultBlock(form.Engine, *v.window, v.area->LineVerdict == 1);
}

void ReportAdsl2ResultTable(TPrintForm& form, int line) {
  const Adsl2View v = ActiveAdsl2View();
  if (!v || line != 0) return;
  ReportEngine& engine = form.Engine;
  v.Show(1);
  WriteTonePageTable(engine, *v.window);
  if (v.area->LineHasGrid != 0) {
    v.Show(2);
    WriteGridPageTable(engine, *v.window, v.area->GridFirst);
  }
  if (v.area->Dc.LineHasDc != 0) {
    v.Show(3);
    PrintDslDmmLines(engine, *v.window);
  }
}

void RegisterAdsl2Report() {
  SetAutoReportWindow(AutoTestType::Adsl2, ReadReportWindow<TResAdsl2Form, SystemLayoutTexts<TResAdsl2Form>>);
  SetAutoVerdictReader(AutoTestType::Adsl2, {Adsl2ResultPage, Adsl2RowVerdict});
}

}  // namespace transfer
