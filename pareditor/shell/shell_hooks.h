// How the editor's logic and its later windows reach the main window: the
// error reporter, the port panel and the main commands. The forms connect the hooks at start; tests connect their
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
  // While a dialog is up the main window's commands are hidden or inert.
  void (*DisableMainCommands)();
  void (*EnableMainCommands)();
  // The main window's "Save to disc" road for the set in SetRecordBuffer.
  void (*SaveSetToDisc)();
  // The three big buttons of the main window shown.
  void (*ShowMainButtons)();
  // "Unsaved data will be lost!  Continue?"; true for Yes (unset: Yes).
  bool (*AskDiscardChanges)();
};
extern ShellHooks Shell;

void ReportError(ErrorCode code);
void SetPortPanelColor(int error);
void DisableMainCommands();
void EnableMainCommands();

void ResetShellHooks();

}  // namespace pareditor
