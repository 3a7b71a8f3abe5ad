// The command handlers of the main window.
#include "common/lang_text.h"
#include "common/settings_values.h"
#include "transfer/forms/about_form.h"
#include "transfer/forms/color_form.h"
#include "transfer/forms/com_form.h"
#include "transfer/forms/comment_form.h"
#include "transfer/forms/empty_form.h"
#include "transfer/forms/info_form.h"
#include "transfer/forms/main_form.h"
#include "transfer/forms/operations.h"
#include "transfer/forms/startup.h"
#include "transfer/forms/startup_forms.h"
#include "transfer/forms/window_copy.h"
#include "transfer/shell/busy_state.h"
#include "transfer/shell/neighbour_services.h"
#include "transfer/shell/shell_state.h"

namespace transfer {
namespace {

// The handler keeps its own copy of the action and drops the sender, so lambdas and plain
// functions both fit.
void BindClick(gui::MenuItem& item, std::function<void()> action) {
  item.OnClick = [action](gui::Component*) { action(); };
}

// The button runs whatever handler the item has at the time of the click, so both ways to a
// command stay the same. The item is captured by reference and must outlive the button's handler.
void BindClick(gui::ToolButton& button, gui::MenuItem& item) {
  button.OnClick = [&item](gui::Component*) { item.Click(); };
}

void RunPrinterSetup() { MainForm->PrinterSetupDialog.Execute(); }
void RunComSetup() { ComSetupDialog(*ComForm); }
void RunAbout() { AboutForm->ShowModal(); }
void RunInfo() { InfoForm->ShowModal(); }

}  // namespace

// Meant for actions that finish before they return, such as modal dialogs: the curtain stays up
// exactly as long as the call. The action is a plain function pointer, so a capturing lambda does
// not fit.
void TMainForm::ModalCommand(void (*action)()) {
  DisableCommands();
  ShowCurtain(0);
  action();
  HideCurtain();
  UpdateCommands();
}

// A command given while a report runs is dropped. OutputMode must be set before
// PrintOrExportResult, which takes no argument. The error form's box leaves the curtain and the
// busy state alone during a report because they are reset here.
void TMainForm::OutputCommand(int busyCode, uint16_t outputMode) {
  if (ReportRunning == 1) return;
  SetBusyState(busyCode);
  ShowCurtain(0);
  OutputMode = outputMode;
  PrintOrExportResult();
  HideCurtain();
  SetBusyState(kBusyStateIdle);
}

// UpdateLanguageMenu and ApplyLanguageCaptions are not passed the language, so LangIndex is set
// before them.
void TMainForm::LanguageClick(uint8_t langIndex) {
  DisableCommands();
  common::LangIndex = langIndex;
  UpdateLanguageMenu();
  ApplyLanguageCaptions();
  SetBusyState(kBusyStateIdle);
  SetPortPanelColor(0);
  UpdateCommands();
}

void TMainForm::BindHandlers() {
  BindClick(Printersetup, [this] { ModalCommand(RunPrinterSetup); });
  BindClick(Exit, [] {
    if (ConfirmExit()) ExitProgram();
  });
  // With ExitingFlag at 1 the window closes without asking for confirmation.
  OnCloseQuery = [](gui::Component*, bool& canClose) { canClose = ExitingFlag == 1 || ConfirmExit(); };
  OnClose = [](gui::Component*, gui::CloseAction&) { ExitProgram(); };
  BindClick(Setupcommunication, [this] { ModalCommand(RunComSetup); });
  BindClick(Setupcolors, [this] { ModalCommand(RunColorDialog); });
  BindClick(PrinterEconomyMode, [this] {
    // Any nonzero value counts as on and becomes 0.
    common::EconomyMode = common::EconomyMode != 0 ? 0 : 1;
    UpdateEconomyMenu();
  });
  // Returns with the curtain up and the busy state set, unlike the load below, and so does the
  // put; whatever ends the transfer has to undo both, as the error form's box does.
  BindClick(Getresultfrominstrument, [this] {
    SetBusyState(kBusyGet);
    ShowCurtain(0);
    if (TdrGraphActive()) TdrSpecialPending = 0;
    GetResultFromInstrument();
  });
  BindClick(Putresulttoinstrument, [this] {
    SetBusyState(kBusyPut);
    ShowCurtain(0);
    PutResultToInstrument();
  });
  BindClick(Loadresultfromdisc, [this] {
    SetBusyState(kBusyLoad);
    ShowCurtain(0);
    if (TdrGraphActive()) TdrSpecialPending = 0;
    CallService(Services.LoadResultFromDisc);
    HideCurtain();
    SetBusyState(kBusyStateIdle);
  });
  BindClick(Saveresulttodisc, [this] {
    SetBusyState(kBusySave);
    ShowCurtain(0);
    AnswerService(Services.SaveResultToDisc, 1);
    HideCurtain();
    SetBusyState(kBusyStateIdle);
  });
  BindClick(Printresult, [this] { OutputCommand(kBusyPrint, kOutputPrinter); });
  BindClick(ExportCsv, [this] { OutputCommand(kBusyExport, kOutputCsv); });
  BindClick(ExportRtf, [this] { OutputCommand(kBusyExport, kOutputRtf); });
  BindClick(ExportPdf, [this] { OutputCommand(kBusyExport, kOutputPdf); });
  BindClick(ExportTxt, [this] { OutputCommand(kBusyExport, kOutputTxt); });
  BindClick(Comment, [this] { ModalCommand(EditResultComment); });
  // Without an active result window nothing is copied.
  BindClick(Copy, [] {
    if (gui::Form* window = ActiveResultWindowHandle()) CopyWindowToClipboard(*window);
  });
  BindClick(English, [this] { LanguageClick(0); });
  // The index does not follow the order of these entries: German is 2 and Russian is 1.
  BindClick(German, [this] { LanguageClick(2); });
  BindClick(Russian, [this] { LanguageClick(1); });
  BindClick(About, [this] { ModalCommand(RunAbout); });
  BindClick(Info, [this] { ModalCommand(RunInfo); });
  BindClick(Other, [] { RefreshCommands(); });

  BindClick(GetToolButton, Getresultfrominstrument);
  BindClick(PutToolButton, Putresulttoinstrument);
  BindClick(LoadToolButton, Loadresultfromdisc);
  BindClick(SaveToolButton, Saveresulttodisc);
  BindClick(PrintToolButton, Printresult);
  BindClick(ExcelToolButton, ExportCsv);
  BindClick(WordToolButton, ExportRtf);
  BindClick(PdfToolButton, ExportPdf);
  BindClick(TextToolButton, ExportTxt);
  BindClick(CommentToolButton, Comment);

  OnShow = [this](gui::Component*) { FormShow(); };
  // OpenPendingFile is called at each resize, not just once after start-up.
  OnResize = [this](gui::Component*) { OpenPendingFile(); };
  DateTimeTimer.OnTimer = [this](gui::Component*) { DateTimeTimerTimer(); };
  NullProcTimer.OnTimer = [this](gui::Component*) { NullProcTimerTimer(); };
}

}  // namespace transfer
