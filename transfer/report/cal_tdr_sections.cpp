/*
 * Prints the calibration table as text and has the TDR window print its own picture. The
 * calibration table is reached through a registered reader, so RegisterCalQuickModemReportWindows
 * has to run before the report; until then that section prints nothing. The TDR part bypasses the
 * report engine and works on the window itself.
 */
#include "transfer/report/cal_tdr_sections.h"

#include "transfer/report/graph_sections.h"
#include "transfer/report/print_form.h"
#include "transfer/report/section_cells.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/report/report_windows.h"
#include "transfer/views/auto/res_cal_form.h"
#include "transfer/views/auto/res_modem_form.h"
#include "transfer/views/auto/res_quick_form.h"
#include "transfer/views/gr_tdr_form.h"
#include "transfer/views/result_view_hooks.h"

namespace transfer {
namespace {

// The headings start three columns left of the values below them: 29 against 32, 44 against 47.
constexpr TabStopTable kCalHeadingStops = MakeTabStopTable({29, 44});
constexpr TabStopTable kCalRowStops = MakeTabStopTable({32, 47});

CalibrationTableReader calibrationReader;

}  // namespace

void SetCalibrationTableReader(CalibrationTableReader reader) { calibrationReader = reader; }

void RegisterCalQuickModemReportWindows() {
  SetCalibrationTableReader(ReadCalibrationTable<TResCalForm>);
  SetAutoReportWindow(AutoTestType::Calibration, ReadReportWindow<TResCalForm, SingleLayoutTexts<TResCalForm>>);
  SetAutoReportWindow(AutoTestType::Quick, ReadReportWindow<TResQuickForm, ObjectLayoutTexts<TResQuickForm>>);
  SetAutoReportWindow(AutoTestType::Modem, ReadReportWindow<TResModemForm, ObjectLayoutTexts<TResModemForm>>);
}

void ReportCalResultTable(TPrintForm& form) {
  ReportEngine& engine = form.Engine;
  const AutoResultSlot* slot = ActiveAuto();
  // No active slot, no reader and a window of another class all end in the same empty table. The
  // two pointers refer to controls of the window, which must outlive this call.
  const CalibrationTable table = slot && calibrationReader ? calibrationReader(slot->Window) : CalibrationTable{};
  if (!table.Header || !table.List) return;
  engine.SelectTabStops(kCalHeadingStops);
  // The first cell holds no heading, as the item column has none: one blank in print, empty in
  // CSV.
  engine.SetLine(OutputMode == kOutputCsv ? "" : " ");
  engine.AppendLine("\t");
  engine.AppendLine(SectionText(*table.Header, 0));
  engine.AppendLine("\t");
  engine.AppendLine(SectionText(*table.Header, 1));
  engine.PrintLine(4);
  engine.SelectTabStops(kCalRowStops);
  PrintListRows(engine, *table.List, 0);
  engine.EmptyLines(1);
}

void ReportTdrGraph(TPrintForm&) {
  const TdrResultSlot* slot = ActiveTdr();
  auto* window = slot ? dynamic_cast<TGrTdrForm*>(slot->ResultWindow) : nullptr;
  if (!window) return;
  ViewShowCurtain(1);
  // The state is read before the print handler runs, so that the window is later brought forward
  // with the state it had at the start.
  const gui::WindowState former = window->GetWindowState();
  ShellHideCurtain();
  window->PrintButtonClick(nullptr);
  ViewShowCurtain(1);
  BringResultWindowToFront(*window, former);
  ShellHideCurtain();
}

}  // namespace transfer
