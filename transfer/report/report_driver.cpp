/*
 * Runs one report from opening the output to closing it, and refuses a second run while one is
 * active. The text sections go through the form's engine first: the shared opening, four
 * dispatchers, the closing. Graphs for RTF and PDF follow inside the still open document, while
 * printed graphs wait until EndDocument has closed the text output. The Aborted checks between
 * these phases end the run after a failure.
 */
#include "transfer/report/report_driver.h"

#include "common/lang_text.h"
#include "common/settings_values.h"
#include "gui/printer.h"
#include "transfer/record/result_record.h"
#include "transfer/report/print_form.h"
#include "transfer/report/report_dispatch.h"
#include "transfer/report/report_texts.h"
#include "transfer/report/report_windows.h"
#include "transfer/shell/shell_state.h"

namespace transfer {
namespace {

// The RTF graphs start on a page of their own.
constexpr char kRtfPageBreakLine[] = "    {\\page\\par}\n\\par\n";

// Clears the flag on every return path of BuildReport. It is built after the ReportRunning check,
// so a refused call leaves the running report's flag alone.
struct ReportRun {
  ReportRun() { ReportRunning = 1; }
  ~ReportRun() { ReportRunning = 0; }
};

void WriteTextSections(TPrintForm& form) {
  ReportEngine& engine = form.Engine;
  engine.CsvDecimalConvert = 0;
  const ReportFrame frame = GatherReportFrame();
  ReportOpeningSections(engine, frame);
  // Numbers of the four dispatchers get the CSV decimal symbol; the opening and closing sections
  // keep their points.
  engine.CsvDecimalConvert = 1;
  for (ReportDispatcher d : {ReportDispatcher::SystemParams, ReportDispatcher::CableTable,
                             ReportDispatcher::SingleParams, ReportDispatcher::Results}) {
    RunDispatcher(form, d);
  }
  engine.CsvDecimalConvert = 0;
  ReportClosing(engine, frame);
}

}  // namespace

void BuildReport(TPrintForm& form, const char* fileName) {
  if (ReportRunning) return;
  const ReportRun run;
  ReportEngine& engine = form.Engine;
  if (OutputMode == kOutputPrinter) gui::Printer::Get().SetTitle(common::GetLangText(kReportProgramTitle));
  if (!engine.BeginDocument(fileName)) return;
  WriteTextSections(form);
  engine.FinishTextPage();
  if (engine.Aborted()) return;
  const bool graphs = common::GraphicsOption == 1;
  if (OutputMode == kOutputRtf && graphs) {
    engine.WriteControlText(kRtfPageBreakLine);
    RunDispatcher(form, ReportDispatcher::Graphs);
  }
  // For a TDR result the Graphs dispatcher runs in PDF even when GraphicsOption is not 1.
  if (OutputMode == kOutputPdf && (graphs || FamilyOf(CurrentRecord) == ResultFamily::Tdr)) {
    engine.BeginPdfPictures();
    RunDispatcher(form, ReportDispatcher::Graphs);
    engine.FinishPdfPictures();
  }
  if (engine.Aborted()) return;
  engine.EndDocument();
  if (engine.Aborted()) return;
  if (OutputMode == kOutputPrinter && graphs && OptionsDialogShown == 1) {
    form.GraphJob.StartGraphPrintJob();
    RunDispatcher(form, ReportDispatcher::Graphs);
    form.GraphJob.FinishGraphPrintJob();
  }
}

}  // namespace transfer
