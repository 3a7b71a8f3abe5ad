/*
 * Forwards error reports, panel colours and command switching to the hooks connected in Shell, so
 * callers need no null check of their own.
 */
#include "pareditor/shell/shell_hooks.h"

namespace pareditor {

ShellHooks Shell{};

void ReportError(ErrorCode code) {
  if (Shell.ReportError) Shell.ReportError(code);
}

void SetPortPanelColor(int error) {
  if (Shell.SetPortPanelColor) Shell.SetPortPanelColor(error);
}

void DisableMainCommands() {
  if (Shell.DisableMainCommands) Shell.DisableMainCommands();
}

void EnableMainCommands() {
  if (Shell.EnableMainCommands) Shell.EnableMainCommands();
}

void ResetShellHooks() { Shell = ShellHooks{}; }

}  // namespace pareditor
