/*
 * Carries the program from its entry point to its exit code. RunTransferProgram resets the
 * modules, lets StartTransferProgram take the instance lock and create the forms, connects the
 * result views and enters the message loop. The rest of the start-up waits for the splash
 * countdown: SplashEnded then calls InitApplication and shows the main window. The same tick ends
 * the banners. ExitProgram saves, shuts down and terminates the application, after which
 * RunTransferProgram destroys the forms and gives up the lock.
 */
#include "transfer/forms/startup.h"

#include <exception>
#include <memory>

#include "common/common_init.h"
#include "common/file_blocks.h"
#include "common/lang_text.h"
#include "common/program_dir.h"
#include "common/settings_file.h"
#include "common/settings_values.h"
#include "transfer/forms/com_form.h"
#include "transfer/forms/comment_form.h"
#include "transfer/forms/display_form.h"
#include "transfer/forms/empty_form.h"
#include "transfer/forms/error_form.h"
#include "transfer/forms/main_form.h"
#include "transfer/forms/mbox_form.h"
#include "transfer/forms/open_form.h"
#include "transfer/forms/operations.h"
#include "transfer/forms/protocol_connection.h"
#include "transfer/forms/result_file_commands.h"
#include "transfer/forms/startup_forms.h"
#include "transfer/forms/waiting_banners.h"
#include "transfer/report/report_connect.h"
#include "transfer/protocol/port_manager.h"
#include "transfer/protocol/transfer_protocol.h"
#include "transfer/protocol/transfer_state.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/busy_state.h"
#include "transfer/shell/command_line.h"
#include "transfer/shell/countdowns.h"
#include "transfer/shell/error_messages.h"
#include "transfer/shell/neighbour_services.h"
#include "transfer/shell/result_operations.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_names.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/auto/adsl2_views.h"
#include "transfer/views/auto/adsl_views.h"
#include "transfer/views/auto/dsl1_views.h"
#include "transfer/views/auto/dsl2_views.h"
#include "transfer/views/auto/free_views.h"
#include "transfer/views/auto/small_auto_openers.h"
#include "transfer/views/auto/tova_views.h"
#include "transfer/views/auto/uk_views.h"
#include "transfer/views/bridge_result_opener.h"
#include "transfer/views/result_view_hooks.h"
#include "transfer/views/single/single_result_views.h"
#include "transfer/views/tdr_result_opener.h"

namespace transfer {
namespace {

const common::MultiLangText kTitle{kApplicationTitleEnglish};

// Held from StartTransferProgram until the forms are destroyed; null means that this process holds
// no lock.
std::unique_ptr<gui::InstanceLock> instanceLock;

void Terminate() {
  if (gui::Application* app = gui::Application::Instance()) app->Terminate();
}

// Without an application object the answer is false, so SplashEnded carries on to show the main
// window.
bool Terminated() {
  gui::Application* app = gui::Application::Instance();
  return app && app->Terminated();
}

void SplashEnded() {
  // The messages of the start-up work come over the splash, which keeps its
  // picture under them until it goes.
  InitApplication();
  DisplayForm->EnsureResolution();
  // When the application was terminated during the two steps above, the splash is left as it is
  // and the main window is not shown.
  if (Terminated()) return;
  OpenForm->OpenImage.Hide();
  OpenForm->Hide();
  MainForm->Show();
}

void BannerEnded() {
  ErrorForm->Hide();
  MainForm->SetBusyState(kBusyStateIdle);
  // With a TDR comparison pending, the current record is restored and the curtain is not hidden
  // here; in the other case the curtain goes now.
  if (TdrComparisonPending()) {
    CallService(Services.RestoreCurrentRecord, 0);
  } else {
    HideCurtain();
  }
}

// The banner is hidden and the cursor reset before the error is reported, so the timeout message
// does not appear beside a banner that still waits.
void BannerTimedOut(gui::Form& banner) {
  banner.Hide();
  gui::SetCursor(gui::Cursor::Default);
  ReportError(kErrorTimeout);
}

void CheckTimedOut() { BannerTimedOut(*CheckForm); }
void WaitTimedOut() { BannerTimedOut(*PWaitForm); }

// The forms do not exist yet when InitTransferProgram calls this. The lambdas therefore read
// MainForm and CommentForm at the time of the call, and none of these hooks may be called before
// CreateStartupForms.
void ConnectShellHooks() {
  Shell.ReportError = ReportError;
  Shell.SetBusyState = [](int state) { MainForm->SetBusyState(state); };
  Shell.ShowBusyState = [](int state) { MainForm->ShowBusyState(state); };
  Shell.HideWaitForm = HideWaitForm;
  Shell.HideCurtain = HideCurtain;
  Shell.UpdateCommands = [] { MainForm->UpdateCommands(); };
  PortShellHooks.SetPortPanelColor = [](int error) { MainForm->SetPortPanelColor(error); };
  ViewHooks.AskSaveModified = AskSaveModified;
  ViewHooks.ShowComment = [](const char* comment) { CommentForm->Memo.SetText(comment); };
  ViewHooks.DisableCommands = [] { MainForm->DisableCommands(); };
  ViewHooks.ShowCurtain = ShowCurtain;
  // The comparison dialog starts its get itself: the main window's command
  // would first end the comparison it is waiting in.
  ViewHooks.GetResultFromInstrument = GetResultFromInstrument;
  ViewHooks.UpdateEconomyMenu = [] { MainForm->UpdateEconomyMenu(); };
  // The pointer returned is the panel's own text, not a copy: use it before the panel's text
  // changes. Without panel 0 the result is an empty text.
  ViewHooks.StatusDateText = []() -> const char* {
    const gui::StatusPanel* panel = MainForm->StatusBar.Panel(0);
    return panel ? panel->Text.c_str() : "";
  };
}

}  // namespace

const char* ApplicationTitle() { return common::GetLangText(kTitle); }

void InitTransferProgram() {
  common::InitCommon();
  InitShellState();
  InitCountdowns();
  InitErrorArguments();
  InitPortManager();
  InitTransferProtocol();
  InitResultRecord();
  InitResultNames();
  ClearSlots();
  // Both resets must come before ConnectShellHooks, or they would undo the connections it makes.
  ResetShellHooks();
  ResetViewHooks();
  ConnectShellHooks();
  instanceLock.reset();
}

// The lock is taken before any form is created, so a second copy leaves without building windows.
// Its name is the English title in every language, so copies set to different languages still find
// each other.
bool StartTransferProgram(const char* commandLine) {
  ParseCommandLine(commandLine);
  gui::Application* app = gui::Application::Instance();
  if (app) app->SetTitle(kApplicationTitleEnglish);
  instanceLock = std::make_unique<gui::InstanceLock>(kApplicationTitleEnglish);
  if (instanceLock->AnotherInstanceRuns()) {
    // A copy with this title runs already on this desktop: this one ends
    // without showing a window of its own, and says why.
    instanceLock->SayWhyThisCopyEnds();
    // The lock object goes at once, and false makes RunTransferProgram skip the views and the
    // message loop; the exit code then stays 0.
    instanceLock.reset();
    Terminate();
    return false;
  }
  CreateStartupForms();
  ConnectResultFileCommands();
  ConnectTransferProtocol();
  return true;
}

int RunTransferProgram(gui::Application& app, int argc, char** argv) {
  InitTransferProgram();
  char line[common::kPathSize];
  JoinCommandLine(argc, argv, line, sizeof line);
  int exitCode = 0;
  try {
    if (StartTransferProgram(line)) {
      // The result windows open the records the dispatcher is given from now
      // on; tests of the shell alone put their own openers in their place.
      InitBridgeViews();
      InitTdrViews();
      InitAdsl2Views();
      InitAdslViews();
      InitDsl1Views();
      InitDsl2Views();
      InitFreeViews();
      InitTovaViews();
      InitUkViews();
      InitSingleViews();
      InitSmallAutoViews();
      InitReport();
      exitCode = app.Run();
    }
  } catch (const std::exception& e) {
    // Scripts must see the failure: the program ends with a non-zero code.
    app.HandleException(e.what());
    // DisplayForm is still null when the exception came before its creation, for example from the
    // constructor of the main window.
    if (DisplayForm) DisplayForm->RestoreDisplayMode();
    exitCode = 1;
  }
  // Reached after a normal run, a refused start and a caught exception alike. The lock goes after
  // the forms, so another copy can start only when these windows are gone.
  DestroyStartupForms();
  instanceLock.reset();
  return exitCode;
}

void RunDateTimeCountdowns() {
  // The order of the four functions is the order of the members in CountdownActions; swapping two
  // would end the wrong banner.
  static const CountdownActions actions{SplashEnded, BannerEnded, CheckTimedOut, WaitTimedOut};
  TickCountdowns(actions);
}

void SetDefaults() { common::SetDefaultSettings(); }

void CheckPrinterPresent() { PrinterPresent = gui::Printer::Get().Present() ? 1 : 0; }

// The order matters: ComInit comes before ComOpenSaved, and the port, menus and captions follow
// the settings, so that they work from the loaded values or the defaults.
void InitApplication() {
  PendingCommand = 0;
  ComInit(&ComForm->Notifier(), MainForm);
  MainForm->SetPortPanelColor(0);
  CheckPrinterPresent();
  SetDefaults();
  common::BuildSettingsPath();
  // LoadSettings returns 0 on failure. The defaults are then set a second time, so that values
  // from a partly read file cannot remain.
  if (common::LoadSettings() == 0) {
    ReportError(common::LastErrorCode);
    SetDefaults();
  }
  ComOpenSaved();
  MainForm->UpdateLanguageMenu();
  MainForm->UpdateEconomyMenu();
  MainForm->ApplyLanguageCaptions();
  MainForm->UpdateCommands();
  ExitingFlag = 0;
  ClearSlots();
}

// True means go on closing. Once ExitProgram has set ExitingFlag, the question is not asked again,
// even with changed results still open.
bool ConfirmExit() {
  if (ExitingFlag == 1 || !AnyResultModified()) return true;
  return AskDiscardUnsaved();
}

// A second call returns at once through ExitingFlag. A failed save of the settings is reported but
// does not stop the exit.
void ExitProgram() {
  if (ExitingFlag == 1) return;
  // Settings on a read-only file system are read but never written back.
  if (!common::ProgramDirIsReadOnly() && common::SaveSettings() == 0) ReportError(common::LastErrorCode);
  ComShutdown();
  // Set before the slots are freed, so that a ConfirmExit or ExitProgram called from here on
  // returns without asking or repeating the work.
  ExitingFlag = 1;
  FreeAllSlots();
  DisplayForm->RestoreDisplayMode();
  Terminate();
}

}  // namespace transfer
