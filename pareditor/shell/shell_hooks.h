// How the editor's logic reaches its windows: the error reporter and the
// port panel. The forms connect the hooks at start; tests connect their
// own. An unset hook does nothing.
#pragma once

#include "pareditor/shell/error_messages.h"

namespace pareditor {

struct ShellHooks {
  void (*ReportError)(ErrorCode code);
  // error 0: the status bar's own colour, else red.
  void (*SetPortPanelColor)(int error);
  // The port dialog's chosen item is the USB box (error 3's second line).
  bool (*UsbBoxChosen)();
};
extern ShellHooks Shell;

void ReportError(ErrorCode code);
void SetPortPanelColor(int error);

void ResetShellHooks();

}  // namespace pareditor
