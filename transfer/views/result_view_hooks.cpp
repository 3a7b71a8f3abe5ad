/*
 * Guards the calls from result windows into the shell through one shared table of function
 * pointers. Each View function tests its pointer and either forwards the call or falls back to
 * doing nothing, 0 or an empty text. Windows can therefore call them at any time, connected or
 * not.
 */
#include "transfer/views/result_view_hooks.h"

namespace transfer {

// Value initialisation sets every pointer to null, the state ResetViewHooks returns to.
ResultViewHooks ViewHooks{};

void ResetViewHooks() { ViewHooks = ResultViewHooks{}; }

int ViewAskSaveModified(uint32_t modifiedFlag) {
  return ViewHooks.AskSaveModified ? ViewHooks.AskSaveModified(modifiedFlag) : 0;
}

void ViewShowComment(const char* comment) {
  if (ViewHooks.ShowComment) ViewHooks.ShowComment(comment);
}

void ViewDisableCommands() {
  if (ViewHooks.DisableCommands) ViewHooks.DisableCommands();
}

void ViewShowCurtain(int stayOnTop) {
  if (ViewHooks.ShowCurtain) ViewHooks.ShowCurtain(stayOnTop);
}

void ViewGetResultFromInstrument() {
  if (ViewHooks.GetResultFromInstrument) ViewHooks.GetResultFromInstrument();
}

void ViewPrintWindowStandalone(gui::Form* window) {
  if (ViewHooks.PrintWindowStandalone) ViewHooks.PrintWindowStandalone(window);
}

void ViewOutputWindowImage(gui::Form* window) {
  if (ViewHooks.OutputWindowImage) ViewHooks.OutputWindowImage(window);
}

int ViewCheckExcelPresent() { return ViewHooks.CheckExcelPresent ? ViewHooks.CheckExcelPresent() : 0; }

void ViewRunExcelPostprocessing() {
  if (ViewHooks.RunExcelPostprocessing) ViewHooks.RunExcelPostprocessing();
}

void ViewUpdateEconomyMenu() {
  if (ViewHooks.UpdateEconomyMenu) ViewHooks.UpdateEconomyMenu();
}

// The fallback is an empty string rather than null, so an unconnected hook still yields readable
// text.
const char* ViewStatusDateText() { return ViewHooks.StatusDateText ? ViewHooks.StatusDateText() : ""; }

}  // namespace transfer
