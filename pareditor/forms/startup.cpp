/*
 * Starts the editor, runs it and takes it down again. RunEditorProgram calls InitEditorProgram,
 * which connects the shell's hooks, then StartEditorProgram, which takes the instance lock and
 * creates the forms, and at the end DestroyEditorForms. The form pointers are shared by the whole
 * program and are null before creation and after destruction.
 */
#include "pareditor/forms/startup.h"

#include <exception>
#include <memory>

#include "common/bounded_text.h"
#include "common/lang_text.h"
#include "pareditor/forms/about_form.h"
#include "pareditor/forms/banners.h"
#include "pareditor/forms/com_form.h"
#include "pareditor/forms/editor_forms.h"
#include "pareditor/forms/error_form.h"
#include "pareditor/forms/instr_form.h"
#include "pareditor/forms/main_form.h"
#include "pareditor/forms/mbox_form.h"
#include "pareditor/forms/open_form.h"
#include "pareditor/forms/par_edit1_form.h"
#include "pareditor/pages/editor_window.h"
#include "pareditor/pages/pages_init.h"
#include "pareditor/shell/shell_hooks.h"
#include "pareditor/shell/shell_init.h"

namespace pareditor {

TMainForm* MainForm;
TAboutForm* AboutForm;
TBannerForm* CheckForm;
TComForm* ComForm;
TErrorForm* ErrorForm;
TMBoxForm* MBoxForm;
TOpenForm* OpenForm;
TBannerForm* PWaitForm;

namespace {

const common::MultiLangText kCheckText{"Checking ...", "Bitte warten ...", "Проверка ..."};
const common::MultiLangText kWaitText{"Please wait ...", "Bitte warten ...", "Подождите, пожалуйста ..."};

std::unique_ptr<gui::InstanceLock> instanceLock;

// The hooks are connected before any form exists and stay connected after the forms are gone. The
// lambdas therefore test their form's pointer, and UsbBoxChosen answers false without a ComForm.
void ConnectShellHooks() {
  Shell.ReportError = [](ErrorCode code) {
    if (ErrorForm) ErrorForm->ReportError(code);
  };
  Shell.SetPortPanelColor = [](int error) {
    if (MainForm) MainForm->SetPortPanelColor(error);
  };
  Shell.UsbBoxChosen = [] { return ComForm && ComForm->UsbBoxChosen(); };
  Shell.DisableMainCommands = [] {
    if (MainForm) MainForm->DisableMainCommands();
  };
  Shell.EnableMainCommands = [] {
    if (MainForm) MainForm->EnableMainCommands();
  };
  Shell.SaveSetToDisc = [] {
    if (MainForm) MainForm->SaveSetToDisc();
  };
  Shell.ShowMainButtons = [] {
    if (MainForm) MainForm->ShowMainButtons();
  };
  Shell.AskDiscardChanges = AskDiscardChanges;
  ConnectBanners();
  ConnectSetListDialogs();
}

// Takes the pointer by reference so that the global itself becomes null. A form that was never
// created is no problem, as deleting a null pointer does nothing.
template <class T>
void Free(T*& form) {
  delete form;
  form = nullptr;
}

}  // namespace

void InitEditorProgram() {
  InitEditorShell();
  InitEditorPages();
  CommandLineFile[0] = '\0';
  ConnectShellHooks();
  instanceLock.reset();
}

bool StartEditorProgram(const char* commandLine) {
  common::CopyText(CommandLineFile, commandLine);
  gui::Application* app = gui::Application::Instance();
  instanceLock = std::make_unique<gui::InstanceLock>(kProgramTitle);
  if (instanceLock->AnotherInstanceRuns()) {
    // A copy runs already on this desktop: this one ends without a window
    // of its own, and says why.
    instanceLock->SayWhyThisCopyEnds();
    instanceLock.reset();
    if (app) app->Terminate();
    return false;
  }
  if (app) app->SetTitle(kProgramTitle);
  // Created first, because the other forms work with MainForm.
  MainForm = new TMainForm;
  if (app) app->SetMainForm(MainForm);
  AboutForm = new TAboutForm;
  CheckForm = new TBannerForm(kCheckText, 5000);
  ComForm = new TComForm;
  ErrorForm = new TErrorForm;
  MBoxForm = new TMBoxForm;
  // Has to follow MainForm and ErrorForm: its constructor may report a screen that is too small,
  // and its timer shows the main window.
  OpenForm = new TOpenForm;
  PWaitForm = new TBannerForm(kWaitText, 10000);
  InstrForm = new TInstrForm;
  DirTypeForm = new TDirTypeForm;
  CreateEditorWindow(MainForm, [] { return MainForm && MainForm->Getdatafrominstrument.Enabled(); });
  CreateChooser();
  return true;
}

// Also runs after a start that was refused or broken off by an exception, when some or all of the
// form pointers are still null. OpenForm goes before MainForm, as its timer uses the main window.
void DestroyEditorForms() {
  DestroyChooser();
  DestroyEditorWindow();
  Free(DirTypeForm);
  Free(InstrForm);
  Free(PWaitForm);
  Free(OpenForm);
  Free(MBoxForm);
  Free(ErrorForm);
  Free(ComForm);
  Free(CheckForm);
  Free(AboutForm);
  if (gui::Application* app = gui::Application::Instance()) {
    // The application must let go of the main form before it is deleted.
    if (app->MainForm() == MainForm) app->SetMainForm(nullptr);
  }
  Free(MainForm);
  // Released last, so the lock is held for as long as this copy still has forms.
  instanceLock.reset();
}

int RunEditorProgram(gui::Application& app, int argc, char** argv) {
  InitEditorProgram();
  char line[common::kPathSize];
  common::JoinCommandLine(argc, argv, line, sizeof line);
  int exitCode = 0;
  try {
    // When another copy runs already, the start returns false and the exit code stays 0.
    if (StartEditorProgram(line)) exitCode = app.Run();
  } catch (const std::exception& e) {
    // Scripts must see the failure: the program ends with a non-zero code.
    app.HandleException(e.what());
    exitCode = 1;
  }
  DestroyEditorForms();
  return exitCode;
}

}  // namespace pareditor
