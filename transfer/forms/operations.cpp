/*
 * Carries out the get, put and output commands as chains of service calls, and works out whether
 * result and child windows are on screen. The transfer functions only start a step and return;
 * TransferMode is set before the directory is requested and tells a get from a put.
 * RefreshWindowShownStates is called from the main form's timer and keeps the command state in
 * line with the windows.
 */
#include "transfer/forms/operations.h"

#include "common/bounded_text.h"
#include "common/lang_text.h"
#include "common/program_dir.h"
#include "common/settings_values.h"
#include "transfer/forms/empty_form.h"
#include "transfer/forms/main_form.h"
#include "transfer/forms/mbox_form.h"
#include "transfer/forms/startup_forms.h"
#include "transfer/protocol/transfer_state.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/busy_state.h"
#include "transfer/shell/neighbour_services.h"
#include "transfer/shell/result_operations.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_names.h"
#include "transfer/store/result_slots.h"

namespace transfer {
namespace {

// A get that stops before its directory is requested ends here: the curtain
// goes and the program is idle again.
void EndOperation() {
  HideCurtain();
  MainForm->SetBusyState(kBusyStateIdle);
}

// A result window that is a form counts as shown unless it is minimised.
bool Shown(const ResultWindow* window) {
  if (!window) return false;
  const auto* form = dynamic_cast<const gui::Form*>(window);
  // A window that is not a form has no minimised state to ask for, so it counts as shown as soon
  // as it exists.
  return !form || form->GetWindowState() != gui::WindowState::Minimized;
}

}  // namespace

void GetResultFromInstrument() { CallService(Services.SendIdentifyForGet); }

void PutResultToInstrument() { CallService(Services.SendIdentifyForPut); }

void RequestChosenResult() {
  // A pending comparison already fixes the family, so the type dialog and the check for a free
  // slot are skipped.
  if (TdrComparisonPending()) {
    CurrentRecord[rec::kFamily] = static_cast<uint8_t>(ResultFamily::Tdr);
    TransferMode = kTransferGet;
    CallService(Services.RequestDirectory);
    return;
  }
  CallService(Services.FillResultTypeChoices);
  if (AnswerService(Services.ShowResultTypeDialog) != gui::mrOk) return EndOperation();
  CallService(Services.TakeResultTypeChoice);
  // The reservation only proves that the pool has room before the
  // directory is fetched.
  if (!TryAllocSlotForFamily()) return EndOperation();
  FreeNewSlotForFamily();
  // Set only after both early exits, so a cancelled dialog or a full pool leaves the earlier mode
  // as it was.
  TransferMode = kTransferGet;
  CallService(Services.RequestDirectory);
}

void RequestPutResult() {
  TransferMode = kTransferPut;
  CallService(Services.RequestDirectory);
}

void PrintOrExportResult() {
  // Reset first, so that a 1 from an earlier output does not remain when this mode needs no
  // options.
  OptionsDialogShown = 0;
  if (OutputOptionsNeeded(OutputMode)) {
    OptionsDialogShown = 1;
    CallService(Services.PrepareForOutput);
    if (AnswerService(Services.ShowPrintOptions) != gui::mrOk) return;
    CallService(Services.ControlsToOptions);
  }
  if (common::ExportDir[0] == '\0') common::CopyText(common::ExportDir, common::ProgramDir);
  if (OutputMode == kOutputPrinter) {
    // The printer has no file, so the name is null; the exports below pass the chosen path.
    CallService<const char*>(Services.BuildReport, nullptr);
    return;
  }
  gui::SaveDialog& dialog = MainForm->SaveDialog;
  const ExportFileKind kind = ExportFileKindOf(OutputMode);
  dialog.DefaultExt = kind.DefaultExt;
  dialog.Filter = kind.Filter;
  dialog.FilterIndex = 1;
  dialog.Options = gui::ofOverwritePrompt | gui::ofHideReadOnly;
  dialog.InitialDir = common::ExportDir;
  char name[rec::kResultNameSize];
  common::ReadFixedText(CurrentRecord.data() + rec::kResultName, rec::kResultNameSize, name, sizeof name);
  dialog.FileName = name;
  dialog.Title = ExportDialogTitle();
  dialog.Charset = MainForm->GetCharset();
  if (!dialog.Execute()) return;
  // Remembers the chosen directory, which is offered as InitialDir next time. A cancelled dialog
  // returns before this and leaves ExportDir alone.
  ExtractDirPart(dialog.FileName.c_str(), common::ExportDir, sizeof common::ExportDir);
  CallService<const char*>(Services.BuildReport, dialog.FileName.c_str());
}

// Returns 0 to go on and 1 to stop. The question appears only for a flag of exactly 1, and Yes to
// losing the data gives 0.
int AskSaveModified(uint32_t modifiedFlag) {
  if (modifiedFlag != 1) return 0;
  return AskDiscardUnsaved() ? 0 : 1;
}

uint32_t AnyResultWindowShown() {
  for (int i = 0; i < AutoSlots.kSize; ++i) {
    const AutoResultSlot* slot = AutoSlots.At(i);
    if (!slot) continue;
    const auto type = AutoTypeOf(slot->Record);
    // The qualification and Tova types show modally or as a summary.
    if (type >= AutoTestType::Uk && type <= AutoTestType::Uk40) return 1;
    if (Shown(slot->Window)) return 1;
  }
  for (int i = 0; i < TdrSlots.kSize; ++i) {
    if (TdrSlots.At(i) && Shown(TdrSlots.At(i)->ResultWindow)) return 1;
  }
  for (int i = 0; i < SingleSlots.kSize; ++i) {
    if (SingleSlots.At(i) && Shown(SingleResultWindow(*SingleSlots.At(i)))) return 1;
  }
  for (int i = 0; i < BridgeSlots.kSize; ++i) {
    if (BridgeSlots.At(i) && Shown(BridgeSlots.At(i)->ResultWindow)) return 1;
  }
  return 0;
}

uint32_t AnyChildWindowShown() {
  for (int i = 0; i < MainForm->MDIChildCount(); ++i) {
    const gui::Form* child = MainForm->MDIChildren(i);
    if (child->Visible() && child->GetWindowState() != gui::WindowState::Minimized) return 1;
  }
  return 0;
}

// Null when no child window is active.
gui::Form* ActiveResultWindowHandle() { return MainForm->ActiveMDIChild(); }

void RefreshWindowShownStates() {
  const uint32_t results = AnyResultWindowShown();
  const uint32_t children = AnyChildWindowShown();
  if (results == ResultWindowShown && children == ChildWindowShown) return;
  // Stored before UpdateCommands, which processes messages: a nested call then finds the values
  // current and returns.
  ResultWindowShown = results;
  ChildWindowShown = children;
  MainForm->UpdateCommands();
}

void RefreshCommands() { MainForm->UpdateCommands(); }

}  // namespace transfer
