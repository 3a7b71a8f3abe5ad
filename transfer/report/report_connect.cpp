/*
 * Fills the hook tables through which the shell and the result windows reach the report code, so
 * those callers need not depend on it directly. It runs once at start, after the options dialog
 * has been created.
 */
#include "transfer/report/report_connect.h"

#include "gui/clock.h"
#include "transfer/shell/neighbour_services.h"
#include "transfer/views/result_view_hooks.h"
#include "transfer/report/adsl2_sections.h"
#include "transfer/report/adsl_sections.h"
#include "transfer/report/cal_tdr_sections.h"
#include "transfer/report/free_sections.h"
#include "transfer/report/dsl1_sections.h"
#include "transfer/report/dsl2_sections.h"
#include "transfer/report/graph_output.h"
#include "transfer/report/postprocessing.h"
#include "transfer/report/print_form.h"
#include "transfer/report/report_dispatch.h"
#include "transfer/report/report_driver.h"
#include "transfer/report/printer_output.h"
#include "transfer/report/single_sections.h"
#include "transfer/report/report_texts.h"
#include "transfer/report/tova_sections.h"
#include "transfer/report/uk_sections.h"

namespace transfer {

void InitReport() {
  InitReportSettings();
  // These lambdas capture nothing and read the global PrintForm at each call, so the form must
  // outlive every use of the services.
  Services.PrepareForOutput = [] { PrintForm->PrepareForOutput(); };
  Services.ShowPrintOptions = [] { return PrintForm->ShowModal(); };
  Services.ControlsToOptions = [] { PrintForm->ControlsToOptions(); };
  Services.BuildReport = [](const char* fileName) { BuildReport(*PrintForm, fileName); };
  ViewHooks.OutputWindowImage = OutputWindowImage;
  ViewHooks.PrintWindowStandalone = PrintWindowStandalone;
  ViewHooks.CheckExcelPresent = CheckExcelPresent;
  ViewHooks.RunExcelPostprocessing = RunExcelPostprocessing;
  // Dereferences PrintForm at once, so the form must already exist here.
  PrintForm->GraphJob.SetDeviceMaker(MakePrinterGraphDevice);
  // Replaces the three section tables as a whole. It stands before the registrations because run
  // after them it would discard any row they had changed.
  InitReportSections();
  RegisterCalQuickModemReportWindows();
  RegisterDsl1ReportWindows();
  RegisterDsl2ReportWindows();
  RegisterSingleReportWindows();
  RegisterAdslReport();
  RegisterAdsl2Report();
  RegisterTovaReportWindows();
  RegisterUkReport();
  RegisterFreeReport();
  ReportPlatformHooks.MakePrinterOutput = MakePrinterOutput;
  // Converts the clock's value into the report's own time type, field by field; the casts are
  // explicit because brace initialisation rejects narrowing.
  ReportPlatformHooks.LocalNow = [] {
    const gui::DateTime t = gui::Clock::LocalNow();
    return LocalTime{static_cast<unsigned>(t.Year),   static_cast<unsigned>(t.Month),
                     static_cast<unsigned>(t.Day),    static_cast<unsigned>(t.Hour),
                     static_cast<unsigned>(t.Minute), static_cast<unsigned>(t.Second)};
  };
}

}  // namespace transfer
