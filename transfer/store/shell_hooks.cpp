/*
 * Forwards each call to the matching function pointer of the one shared Shell after testing it for
 * null. Shell starts value-initialised and ResetShellHooks assigns a fresh value, so null is the
 * unconnected state.
 */
#include "transfer/store/shell_hooks.h"

namespace transfer {

ResultShell Shell{};

void ResetShellHooks() { Shell = ResultShell{}; }

void ShellReportError(ErrorCode code) {
  if (Shell.ReportError) Shell.ReportError(code);
}
void ShellSetBusyState(int state) {
  if (Shell.SetBusyState) Shell.SetBusyState(state);
}
void ShellShowBusyState(int state) {
  if (Shell.ShowBusyState) Shell.ShowBusyState(state);
}
void ShellHideWaitForm() {
  if (Shell.HideWaitForm) Shell.HideWaitForm();
}
void ShellHideCurtain() {
  if (Shell.HideCurtain) Shell.HideCurtain();
}
void ShellUpdateCommands() {
  if (Shell.UpdateCommands) Shell.UpdateCommands();
}

}  // namespace transfer
