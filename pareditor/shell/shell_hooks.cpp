#include "pareditor/shell/shell_hooks.h"

namespace pareditor {

ShellHooks Shell{};

void ReportError(ErrorCode code) {
  if (Shell.ReportError) Shell.ReportError(code);
}

void SetPortPanelColor(int error) {
  if (Shell.SetPortPanelColor) Shell.SetPortPanelColor(error);
}

void ResetShellHooks() { Shell = ShellHooks{}; }

}  // namespace pareditor
